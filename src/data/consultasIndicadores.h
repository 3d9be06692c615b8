#pragma once

#include "data/consultasHistorico.h"

#include <QString>

// The work tables and counts the indicators are computed from. Every procedure works on the
// inscriptions of one school and year, narrowed by the program's own filter over INSCRIPCIONES
// and SECCIONES. The IND_ tables are dropped first when present and made again; the ones that
// read current states read IND_UltimoEstadoAlumno, made by iniciarIndicadores.
//
// The state tables count inscriptions: an inscription with several state rows of the kind
// counts once.

// The SQL text of a filter, empty for none.
QString textoCondicion(CondicionConteo condicion);

// True when every inscription of the year with a current state ends in a final condition
// (1 to 10) or a withdrawal (97, 98).
bool verificarInscripcionesCerradas(const QString& clave, short anio, CondicionConteo condicion);

// Per year of study (CUENTA, ANIO): inscriptions without withdrawal with a state 60
// (IND_REINSCRIPTOS), 59 (IND_REPITENTES) or 55, 56, 52 (IND_PROMOVIDOS, ANIO lowered by 1: the
// year they were promoted from).
void generarIndReinscriptos(const QString& clave, short anio, CondicionConteo condicion);
void generarIndRepitentes(const QString& clave, short anio, CondicionConteo condicion);
void generarIndPromovidos(const QString& clave, short anio, CondicionConteo condicion);
// IND_PROMOVIDOS with a row more: the graduates of the year before in its last year of study,
// counted as promoted from it.
void generarIndPromovidosYEgresados(const QString& clave, short anio, CondicionConteo condicion, short ultimoAnio);

// While on (iniciarIndicadores to finalizarIndicadores), a work table asked for again with the
// same school, year and filter is kept instead of made again. Turning it on or off forgets them.
void reutilizarTablasIndicadores(bool activa);

// Census enrolment: inscriptions started on or before 30 April and not withdrawn by that day;
// its count, and IND_ACTIVOSCENSAL per year of study.
int contarMatriculaCensal(const QString& clave, short anio, CondicionConteo condicion);
void generarIndActivosCensal(const QString& clave, short anio, CondicionConteo condicion);

// Inscriptions of the year without withdrawal in that year of study whose current state is a
// graduation (1, 2, 4, 8); 0 when none.
int contarEgresadosAnio(const QString& clave, short anio, CondicionConteo condicion, short anioEstudio);

// IND_CENSALINTERANUAL: one row per year of study 1 to ultimoAnio with the census enrolment of
// the year before (IND_ACTIVOSCENSAL, made by the caller), those promoted, repeating and
// re-enrolled in `anio`, and the drop-outs: the census less the other three. Remakes the three
// state tables of `anio`, the graduates of the last year of study added to the promoted.
void generarIndCensalInteranual(const QString& clave, short anio, CondicionConteo condicion, short ultimoAnio);

// IND_INSCINICIALACTIVAS (enrolled on 15 April), IND_INSCRIPCIONESACTIVAS (without withdrawal)
// and IND_BAJASANUAL (per year of study of the first, the first less the second: a year with no
// current inscription lost its whole initial enrolment).
void generarIndBajasAnual(const QString& clave, short anio, CondicionConteo condicion);
