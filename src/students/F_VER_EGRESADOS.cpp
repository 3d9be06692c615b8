/*
 * Adds to the common graduates list a button that opens the condition of the current row, and asks
 * the base for those with pending areas.
 */
#include "students/F_VER_EGRESADOS.h"

#include "core/AccionesVentana.h"
#include "core/PaginasAyuda.h"
#include "platform/ui/DataGrid.h"

#include <QPushButton>

F_VER_EGRESADOS::F_VER_EGRESADOS(QWidget* parent)
    : ListaEgresados("F_VER_EGRESADOS", QStringLiteral("EGRESADOS CON ÁREAS PENDIENTES"), paginaAyuda(PaginaAyuda::Egresados),
                     true, parent)
{
    BTN_ACEPTAR = agregarBoton("BTN_ACEPTAR", QStringLiteral("C&ondición"));
    connect(BTN_ACEPTAR, &QPushButton::clicked, this, [this] {
        ejecutarAccion([this] {
            // With no current row nothing opens, but the reload below still runs.
            const int fila = DBG_EGRESADOS->currentRow();
            if (fila >= 0)
                abrirCondicionFila(*Dt_egresados, fila);
        });
        // What was approved there shows here.
        ejecutarAccion([this] { cargar(); });
    });
}
