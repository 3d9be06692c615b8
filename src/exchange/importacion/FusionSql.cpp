#include "exchange/importacion/FusionSql.h"

#include "exchange/importacion/ComprobacionArchivo.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

namespace fusion {

const QStringList kColumnasInscripcion = {
    "TIPO_DOC",   "NRO_DOC",     "ANIO_LECTIVO", "CLAVE",          "ID_SECCION",    "FECHA_DESDE",
    "FECHA_HASTA", "FECHA_MODIF", "HNOS_EN_ESC", "TIPO_BAJA",      "MOTIVO",        "DESTINO",
    "OTRA_CAUSA", "FECHA_BAJA",  "ESC_DESTINO",  "INF_SALU_COMPL", "INF_SALU_ACTU", "IDDESTINO",
    "IDDESTINOAMBITO", "MODIFICADO", "ID_INSCRIPCION"};

QString tablaArchivo(const QString& tabla)
{
    return db::quoteIdentifier(kEsquemaArchivo) + '.' + db::quoteIdentifier(tabla);
}

QStringList columnasBase(const ContextoImportacion& ctx, const QString& tabla)
{
    QStringList columnas;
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

int copiarFilas(ContextoImportacion& ctx, const QString& origen, const QString& destino, const QStringList& columnas,
                const QString& select, const QStringList& calculadas, db::OnViolation violaciones)
{
    return copiarFilasDesde(ctx.base, destino, columnas, select, calculadas, violaciones,
                            copiaComprobada(ctx, origen, destino));
}

}  // namespace fusion
