#pragma once

class Modificador;

// Brings a working database of the 4.1 layout to the 5.0 layout, step by step.
void ejecutarActualizador41(Modificador& m);

void importarTablasReferencia41(Modificador& m);
void importarTablasNuevas41(Modificador& m);
// The school's timetables and teachers in charge, carried into the new tables.
void convertirHorarios(Modificador& m);
void actualizarConsultas41(Modificador& m);
void actualizarConsultasReportes41(Modificador& m);
void agregarOfertasFisica(Modificador& m);
void insertarModalidadesFisica(Modificador& m);
void insertarTerminalidadesFisica(Modificador& m);
void insertarCodigosEstados41(Modificador& m);
void crearClavesReferencia41(Modificador& m);
void ajustarRptTutores41(Modificador& m);
void actualizarDuracionSecciones(Modificador& m);
void borrarTablasAnteriores41(Modificador& m);
