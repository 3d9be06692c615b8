/*
 * Translates the program's grid column descriptions into the formats a query model displays.
 * Default columns are built from field names, and formatosGrilla converts any such list, either
 * for direct use or through aplicarColumnasGrilla.
 */
#include "core/GrillaDatos.h"

#include "platform/ui/SqlModels.h"

namespace {

constexpr int twipsPorPixel = 15;

Qt::Alignment alineacionQt(int alineacion)
{
    switch (alineacion) {
    case 0: return Qt::AlignLeft;
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    // 3 and unlisted values give no alignment flag, leaving the choice open.
    default: return {};
    }
}

}  // namespace

QList<ColumnaGrilla> columnasGrilla(const ui::SqlQueryModel& modelo)
{
    return columnasGrilla(modelo.fieldNames());
}

QList<ColumnaGrilla> columnasGrilla(const QStringList& campos)
{
    QList<ColumnaGrilla> columnas;
    for (const QString& campo : campos) {
        ColumnaGrilla columna;
        columna.titulo = columna.campoDatos = campo;
        // 3 is the general alignment, since the field's type is not known from its name.
        columna.alineacion = 3;
        columnas << columna;
    }
    return columnas;
}

void aplicarColumnasGrilla(ui::SqlQueryModel& modelo, const QList<ColumnaGrilla>& columnas)
{
    modelo.setColumnFormats(formatosGrilla(columnas));
}

QList<ui::ColumnFormat> formatosGrilla(const QList<ColumnaGrilla>& columnas)
{
    QList<ui::ColumnFormat> formatos;
    for (const ColumnaGrilla& columna : columnas) {
        ui::ColumnFormat formato;
        formato.field = columna.campoDatos;
        formato.caption = columna.titulo;
        formato.visible = columna.visible;
        formato.resizable = columna.permiteCambiarAncho;
        formato.wrapText = columna.ajustaTexto;
        // Twips become pixels: 1500 / 15 gives 100.
        formato.width = columna.ancho / twipsPorPixel;
        formato.alignment = alineacionQt(columna.alineacion);
        formato.format = columna.formato;
        formato.defaultValue = columna.valorPredeterminado;
        formatos << formato;
    }
    return formatos;
}
