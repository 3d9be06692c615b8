#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The current state of an inscription, and the work table UltimoEstadoAlumno that holds it
// for many inscriptions at once. One rule decides it everywhere:
//   - an open 98 (withdrawn) wins;
//   - else the open state with the latest start date (the first open row without a date
//     counts as 01/01/1980; any other undated row never wins);
//   - states starting on that same day: the last one recorded of 10 or less, else the state
//     recorded last on that day.

// The current state id as text; "0" when the inscription has no open state.
QString retornarUltimoEstado(qint32 idInscripcion);
// How a selection names its inscriptions: perhaps more than once (they are told apart first,
// the last order of each kept), or each once at most, as a table's own key does.
enum class Repetidas { posibles, ninguna };
// The current state of every inscription a SELECT of (inscription id, sort order) names, as
// (ID_INSCRIPCION, ID_ESTADO) rows, 0 when none is open: for a caller that joins them to its own.
QString sqlEstadosActuales(const QString& seleccion, Repetidas repetidas = Repetidas::posibles);
// Which of two open states starting on the same day is the current one.
short desempatarEstados(qint32 idInscripcion, const QDate& fecha, short estadoNuevo, short estadoActual);
// DESCR_ESTADO of the state, "" when ESTADO has no such id.
QString retornarDescripcionEstado(short idEstado);
// Start date of the first row of that state in the inscription's history; 01/01/1980 when
// there is none or it has no date.
QDate retornarFechaEstado(qint32 idInscripcion, qint32 idEstado);
void insertarUltimoEstado(qint32 idInscripcion, short idEstado);

// Each rebuild empties UltimoEstadoAlumno (every school, every year) and fills it with one
// row per inscription of the selection, state 0 when none is open. All or nothing.
// The school's inscriptions, of one year or of every year when anio is 0.
void calcularUltimosEstados(const QString& clave, short anio);
// The inscriptions of one section of one year.
void calcularUltimosEstadosSeccion(const QString& clave, qint32 idSeccion, short anio);
// The school's inscriptions without a leaving date that began between desde and hasta.
void calcularUltimosEstadosPeriodo(const QString& clave, const QDate& desde, const QDate& hasta);
