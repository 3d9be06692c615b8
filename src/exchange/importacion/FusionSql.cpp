#include "exchange/importacion/FusionSql.h"

#include "exchange/importacion/ComprobacionArchivo.h"
#include "platform/db/Recordset.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

namespace fusion {

const QStringList kColumnasSeccion = {
    "ID_SECCION", "ANIO_LECTIVO",     "CLAVE",    "CT_TIPO_ED", "CT_NIVEL",       "CT_ANO_ES",  "CODCICLO",
    "CT_TURNO",   "CT_SECCION",       "CT_TIPO_SE", "DESCTIPSEC", "CT_MODAL",     "COD_TERMINALIDAD",
    "DURACION",   "CODDISC",          "CODATEN",  "COD_LUGAR",  "ARTIC_EXTEN",    "OTRA_TERM",  "NRO_RESOLUCION",
    "ID_MULTIPLE", "FECHA_INICIO",    "FECHA_FIN", "MODIFICADO", "FECHA_BAJA"};

const QStringList kColumnasInscripcion = {
    "TIPO_DOC",   "NRO_DOC",     "ANIO_LECTIVO", "CLAVE",          "ID_SECCION",    "FECHA_DESDE",
    "FECHA_HASTA", "FECHA_MODIF", "HNOS_EN_ESC", "TIPO_BAJA",      "MOTIVO",        "DESTINO",
    "OTRA_CAUSA", "FECHA_BAJA",  "ESC_DESTINO",  "INF_SALU_COMPL", "INF_SALU_ACTU", "IDDESTINO",
    "IDDESTINOAMBITO", "MODIFICADO", "ID_INSCRIPCION"};

QString tablaArchivo(const QString& tabla)
{
    return db::quoteIdentifier(kEsquemaArchivo) + '.' + db::quoteIdentifier(tabla);
}

QString mismosValores(const QStringList& columnas, const QString& a, const QString& b)
{
    QStringList partes;
    for (const QString& c : columnas)
        partes << a + '.' + c + " IS " + b + '.' + c;
    return partes.join(" AND ");
}

QString lista(const QStringList& columnas, const QString& prefijo)
{
    if (prefijo.isEmpty())
        return columnas.join(", ");
    QStringList partes;
    for (const QString& c : columnas)
        partes << prefijo + '.' + c;
    return partes.join(", ");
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

bool esClavePrimaria(const ContextoImportacion& ctx, const QString& tabla, const QStringList& columnas)
{
    QStringList clave;
    db::Recordset filas =
        ctx.base.openRecordset("SELECT name, \"notnull\", type FROM pragma_table_info(?, 'main') WHERE pk > 0", {tabla});
    for (; !filas.eof(); filas.moveNext()) {
        // A rowid key is copied with the value checks on: they come before the key's own.
        if (filas.value(1).toInt() == 0 || db::toText(filas.value(2)).compare("INTEGER", Qt::CaseInsensitive) == 0)
            return false;
        clave << db::toText(filas.value(0)).toUpper();
    }
    if (clave.size() != columnas.size())
        return false;
    for (const QString& c : columnas)
        if (!clave.contains(c.toUpper()))
            return false;
    return true;
}

int copiarFilas(ContextoImportacion& ctx, const QString& origen, const QString& destino, const QStringList& columnas,
                const QString& select, const QStringList& calculadas, db::OnViolation violaciones)
{
    if (copiaComprobada(ctx, origen, destino))
        return db::copyCheckedRows(ctx.base, destino, columnas, select, calculadas, {}, violaciones);
    const QString insercion = "INSERT INTO main." + db::quoteIdentifier(destino) + " (" + lista(columnas) + ") " + select;
    if (violaciones == db::OnViolation::skip)
        db::executeSkippingViolations(ctx.base, insercion);
    else
        ctx.base.execute(insercion);
    return ctx.base.rowsAffected();
}

int conIndicesAlFinal(ContextoImportacion& ctx, const QString& tabla, const QString& origen,
                      const std::function<int()>& copiar)
{
    QStringList nombres, definiciones;  // in the schema's order
    if (ctx.base.scalar("SELECT COUNT(*) FROM " + origen).toLongLong() > mayorValor(ctx, tabla, "rowid")) {
        for (db::Recordset r = ctx.base.openRecordset(
                 "SELECT M.name, M.sql FROM pragma_index_list(?, 'main') AS I INNER JOIN main.sqlite_master AS M"
                 " ON M.type = 'index' AND M.name = I.name WHERE I.\"unique\" = 0 AND M.sql IS NOT NULL"
                 " ORDER BY M.rowid",
                 {tabla});
             !r.eof(); r.moveNext()) {
            nombres << db::toText(r.value(0));
            definiciones << db::toText(r.value(1));
        }
    }
    if (nombres.isEmpty())
        return copiar();
    db::Transaction transaccion(ctx.base);
    for (const QString& nombre : nombres)
        ctx.base.execute("DROP INDEX main." + db::quoteIdentifier(nombre));
    const int filas = copiar();
    for (const QString& definicion : definiciones)
        ctx.base.execute(definicion);
    transaccion.commit();
    return filas;
}

qint64 mayorValor(const ContextoImportacion& ctx, const QString& tabla, const QString& columna)
{
    const QVariant mayor = ctx.base.scalar("SELECT MAX(" + columna + ") FROM main." + db::quoteIdentifier(tabla));
    return db::isEmpty(mayor) || mayor.isNull() ? 0 : mayor.toLongLong();
}

}  // namespace fusion
