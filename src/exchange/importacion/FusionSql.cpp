/*
 * Builds the names and column lists the merge steps put into their SQL, and decides when checked
 * rows need no second check.
 */
#include "exchange/importacion/FusionSql.h"

#include "exchange/importacion/ComprobacionArchivo.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

namespace fusion {

QString tablaArchivo(const QString& tabla)
{
    return db::quoteIdentifier(kEsquemaArchivo) + '.' + db::quoteIdentifier(tabla);
}

QStringList columnasBase(const ContextoImportacion& ctx, const QString& tabla)
{
    QStringList columnas;
    // Naming 'main' keeps a temp table of the same name from answering; an unknown table gives an
    // empty list.
    db::Recordset filas = ctx.base.openRecordset("SELECT name FROM pragma_table_info(?, 'main') ORDER BY cid", {tabla});
    for (; !filas.eof(); filas.moveNext())
        columnas << db::toText(filas.value(0)).toUpper();
    return columnas;
}

bool copiaComprobada(const ContextoImportacion& ctx, const QString& origen, const QString& destino)
{
    return ctx.tablasComprobadas.contains(origen, Qt::CaseInsensitive) &&
           tablaDeTrabajo(origen).compare(destino, Qt::CaseInsensitive) == 0;
}

}  // namespace fusion
