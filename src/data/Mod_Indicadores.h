#pragma once

#include "data/consultasHistorico.h"

#include <QString>
#include <functional>

// The indicators of a school and year: lines of INDICADORES (indicador, valor, comentario,
// total1, total2, orden) computed one procedure after another between iniciarIndicadores and
// finalizarIndicadores. One computation at a time: the procedures use the key and year given
// to iniciarIndicadores, and `orden` is a running counter (a single line takes the next
// number; a rate per year of study takes base + its year, the base being the next number, or
// the counter + 21 for the inter-annual drop-out).

// Empties INDICADORES, keeps the key and year, restarts the counter and copies into
// IND_UltimoEstadoAlumno the current state of every inscription of the year before.
void iniciarIndicadores(const QString& clave, short anio);
// Appends one line with the counter's current value as its place.
void agregarIndicador(const QString& indicador, double valor, const QString& comentario, int total1, int total2);
// Drops the IND_ work tables.
void finalizarIndicadores();

// One whole computation as one transaction: iniciarIndicadores, the branch's indicators (their
// comment is the result) and finalizarIndicadores. An error rolls it all back (INDICADORES keeps
// the earlier computation's lines, no IND_ table is left) and is raised.
QString generarIndicadores(const QString& clave, short anio,
                           const std::function<QString(const QString&, short)>& indicadoresRama);

void calcularVariacionMatricula(CondicionConteo condicion);
void calcularPorcentajeExtranjeros();
void calcularRacionesSae();
void calcularRacionesCopaLeche();
void calcularRelacionTurnos();
void calcularHacinamiento();
// Tutors whose education level is one of those given (-1: no level).
void calcularNivelInstruccionTutores(const QString& rotulo, int nivel1, int nivel2, int nivel3 = -1,
                                     int nivel4 = -1);
void calcularLibrosHogar();
void calcularTasaAbandonoAnual(CondicionConteo condicion);
// Run first of the three: repetition and re-enrolment read the census it leaves.
void calcularTasaPromocion(CondicionConteo condicion, short ultimoAnio);
void calcularTasaRepitencia(CondicionConteo condicion);
void calcularTasaReinscriptos(CondicionConteo condicion);
void calcularTasaAbandonoInteranual(CondicionConteo condicion, short ultimoAnio);
