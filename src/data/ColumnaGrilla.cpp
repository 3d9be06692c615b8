/*
 * Overwrites one column of a grid in place: the flags, divider style, alignment and width on each
 * call, the texts and the default only when given.
 */
#include "data/ColumnaGrilla.h"

#include "platform/db/DbError.h"

void configurarColumnaGrilla(QList<ColumnaGrilla>& grilla, int indice, bool visible, bool bloqueada,
                             bool permiteCambiarAncho, bool ajustaTexto, bool boton, int estiloDivisor,
                             int alineacion, int ancho, const QString& titulo, const QString& campoDatos,
                             const QVariant& valorPredeterminado, const QString& formato)
{
    // Checked before the reference is taken, so a bad index changes nothing: with 3 columns, 0 to
    // 2 pass and 3 throws.
    if (indice < 0 || indice >= grilla.size())
        throw db::DbError(9, "Subíndice fuera del intervalo");
    ColumnaGrilla& columna = grilla[indice];
    columna.visible = visible;
    columna.bloqueada = bloqueada;
    columna.permiteCambiarAncho = permiteCambiarAncho;
    columna.ajustaTexto = ajustaTexto;
    columna.boton = boton;
    columna.estiloDivisor = estiloDivisor;
    columna.alineacion = alineacion;
    columna.ancho = ancho;
    // Empty or null means keep, so this call cannot clear a caption once set.
    if (!titulo.isEmpty())
        columna.titulo = titulo;
    if (!campoDatos.isEmpty())
        columna.campoDatos = campoDatos;
    if (!formato.isEmpty())
        columna.formato = formato;
    if (!valorPredeterminado.isNull())
        columna.valorPredeterminado = valorPredeterminado;
}
