#pragma once

#include <QStringList>

class Modificador;

// Brings a working database of the 4.0 layout to the 4.1 layout, step by step.
void ejecutarActualizador40(Modificador& m);

void actualizarConsultas40(Modificador& m);
void importarTablasReferencia40(Modificador& m);
// Empty texts allowed in the report table of tutors, its key and its indexes.
void ajustarRptTutores(Modificador& m);
void crearTablaBiblioteca(Modificador& m);
void insertarCodigosSecundariaBasica(Modificador& m);
void agregarTieneObraSocial(Modificador& m);
void actualizarTieneObraSocial(Modificador& m);
void actualizarDatosFichaSalud(Modificador& m);
void agregarLugarNacimiento(Modificador& m);
void agregarProcedencia(Modificador& m);
void convertirProcedencia(Modificador& m);
void agregarDestinoInscripcion(Modificador& m);
void actualizarPersonal(Modificador& m);
void convertirEquipamientoInformatico(Modificador& m);
void borrarTablasTrabajo40(Modificador& m);
// Keys and indexes of the reference tables of the 4.1 layout (each only when missing).
void crearClavesReferencia(Modificador& m, const QStringList& clavePROGRAMAS);
