#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

// The task grid of the exchange windows: one row per task of the run, with its record count
// and its state.

// MSFGListaTarea: three columns (`encabezado`, "Registros", "Estado"), whole rows selected.
QTableWidget* crearGrillaTareas(const QString& encabezado, QWidget* padre);
// Rows from `desde` (0-based) on are the tasks given, with empty count and state; the rows
// before it are kept.
void cargarTareas(QTableWidget* grilla, const QStringList& tareas, int desde = 0);
// Empties the count and state of every row.
void limpiarEstados(QTableWidget* grilla);
// A task's news (Estado): its row shows the state and the count and becomes the selected row;
// every ninth the grid scrolls it to the top (`contador` counts them). A task without a row
// is left out.
void mostrarEstadoTarea(QTableWidget* grilla, short& contador, short NumTarea, const QString& DescrTarea,
                        const QString& Registros);
