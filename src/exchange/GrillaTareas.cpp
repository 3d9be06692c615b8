/*
 * Builds the read-only three-column grid that lists a run's tasks and keeps it up to date while
 * the run goes on. The grid starts without rows; cargarTareas gives it rows with a cell in each
 * column, limpiarEstados blanks the last two columns, and mostrarEstadoTarea writes into cells
 * that already exist. Rows must therefore be loaded before a task's news is shown.
 */
#include "exchange/GrillaTareas.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

QTableWidget* crearGrillaTareas(const QString& encabezado, QWidget* padre)
{
    auto* grilla = new QTableWidget(0, 3, padre);
    grilla->setObjectName(QStringLiteral("MSFGListaTarea"));
    grilla->setHorizontalHeaderLabels({encabezado, QStringLiteral("Registros"), QStringLiteral("Estado")});
    grilla->verticalHeader()->hide();
    grilla->verticalHeader()->setDefaultSectionSize(grilla->fontMetrics().height() + 6);
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    grilla->setFocusPolicy(Qt::NoFocus);
    grilla->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grilla->setColumnWidth(1, 90);
    grilla->setColumnWidth(2, 110);
    grilla->setMinimumWidth(560);
    return grilla;
}

void cargarTareas(QTableWidget* grilla, const QStringList& tareas, int desde)
{
    grilla->setRowCount(desde + int(tareas.size()));
    for (int i = 0; i < tareas.size(); ++i) {
        grilla->setItem(desde + i, 0, new QTableWidgetItem(tareas.at(i)));
        for (int c = 1; c < 3; ++c) {
            auto* celda = new QTableWidgetItem;
            celda->setTextAlignment(c == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            grilla->setItem(desde + i, c, celda);
        }
    }
}

void limpiarEstados(QTableWidget* grilla)
{
    // Rows ahead of `desde` may have been left without cells, hence the null test.
    for (int fila = 0; fila < grilla->rowCount(); ++fila)
        for (int c = 1; c < 3; ++c)
            if (QTableWidgetItem* celda = grilla->item(fila, c))
                celda->setText(QString());
}

void mostrarEstadoTarea(QTableWidget* grilla, short& contador, short NumTarea, const QString& DescrTarea,
                        const QString& Registros)
{
    // Task numbers count from 1 and rows from 0: task 3 lands in row 2, and task 0 is dropped.
    const int fila = NumTarea - 1;
    if (fila < 0 || fila >= grilla->rowCount())
        return;
    grilla->item(fila, 2)->setText(DescrTarea);
    grilla->item(fila, 1)->setText(Registros);
    grilla->selectRow(fila);
    // With a counter starting at 0, the tenth call finds 9 here, scrolls and leaves 1; the next
    // scroll is at call 19.
    if (contador > 8) {
        contador = 0;
        grilla->scrollToItem(grilla->item(fila, 0), QAbstractItemView::PositionAtTop);
    }
    ++contador;
}
