#pragma once

#include "data/ConsultaSql.h"

#include <QString>

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// What the section windows share about their grid of sections: binding it to a list of the
// current establishment, laid out by the branch, and reading the selected row.

// Binds the model to the list and lays out its columns as the current establishment's branch
// shows sections.
void cargarGrillaSecciones(ui::SqlQueryModel& modelo, const ConsultaSql& consulta);

// ID_SECCION of the grid's current row, rounded to an integer; -1 with no current row.
qint32 idSeccionActual(const ui::DataGrid& grilla);

// A field of the grid's current row; Empty with no current row.
QVariant campoFilaActual(const ui::DataGrid& grilla, const QString& campo);

// "No se han cargado " and the branch's plural word: the answer of a button that needs a
// section when no row is selected.
void avisarSinSecciones();

// A group of the working year held as an extension in another educational service keeps no
// students in the program: says so and answers true, before its students' windows would open.
bool avisarSeccionOtroServicio(qint32 idSeccion);
