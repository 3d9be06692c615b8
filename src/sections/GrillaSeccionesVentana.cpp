/*
 * Fills a grid of sections from a query, reads fields of its current row and shows two notices.
 * The id is read through campoFilaActual, so a grid without a row or a model ends as -1.
 */
#include "sections/GrillaSeccionesVentana.h"

#include "core/GrillaDatos.h"
#include "core/ModuleMensajes.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"

#include <cmath>

void cargarGrillaSecciones(ui::SqlQueryModel& modelo, const ConsultaSql& consulta)
{
    // Laid out with the query: the grid measures only the columns the branch shows.
    modelo.setQuery(consulta.sql, consulta.params, [](const QStringList& campos) {
        // The default columns come from the query's fields, and the branch edits them in place;
        // the conversion has to come last to carry its changes.
        QList<ColumnaGrilla> columnas = columnasGrilla(campos);
        establecimientoActual().DetalleSeccion(columnas);
        return formatosGrilla(columnas);
    });
}

QVariant campoFilaActual(const ui::DataGrid& grilla, const QString& campo)
{
    const int fila = grilla.currentRow();
    if (fila < 0 || !grilla.queryModel())
        return {};
    return grilla.queryModel()->value(fila, campo);
}

qint32 idSeccionActual(const ui::DataGrid& grilla)
{
    const QVariant id = campoFilaActual(grilla, QStringLiteral("ID_SECCION"));
    if (!id.isValid() || id.isNull())
        return -1;
    // Rounds instead of cutting: 41.9999 gives 42, where a plain cast would give 41.
    return qint32(std::lround(id.toDouble()));
}

void avisarSinSecciones()
{
    mostrarInformacion("No se han cargado " + establecimientoActual().palabraSeccion(true, false));
}

bool avisarSeccionOtroServicio(qint32 idSeccion)
{
    // False shows nothing and lets the caller go on.
    if (!establecimientoActual().OtroServEducativo(idSeccion, 0, true))
        return false;
    mostrarInformacion("La seccion pertenece a una extensión en otro servicio educativo, no hay datos de los "
                       "alumnos en el software.");
    return true;
}
