#pragma once

#include "data/ColumnaGrilla.h"

#include <QList>
#include <QStringList>

namespace ui {
class SqlQueryModel;
struct ColumnFormat;
}

// The columns of a grid bound to the model as they start: one per result field, captioned
// with the field's name.
QList<ColumnaGrilla> columnasGrilla(const ui::SqlQueryModel& modelo);
QList<ColumnaGrilla> columnasGrilla(const QStringList& campos);

// Lays the grid's columns out as the list says. Widths are in twips (15 to a pixel);
// alignment 0 left, 1 right, 2 centred, 3 general (text left, numbers right). The grid is
// read-only, so a locked column, a button and the divider style change nothing.
void aplicarColumnasGrilla(ui::SqlQueryModel& modelo, const QList<ColumnaGrilla>& columnas);
// The model's column formats the list makes, for a model loaded with its columns at once.
QList<ui::ColumnFormat> formatosGrilla(const QList<ColumnaGrilla>& columnas);
