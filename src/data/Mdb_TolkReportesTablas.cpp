/*
 * Gives the report builders drop, create and fill steps for work tables on the shared connection,
 * plus a wrapper that runs such steps in one transaction and empties the named tables when a
 * database error ends it.
 */
#include "data/Mdb_TolkReportesTablas.h"

#include "data/Mdb.h"
#include "platform/db/Sql.h"

void crearTablaTrabajo(const QString& tabla, const QList<db::FieldDef>& campos, const QString& select,
                       const db::Params& params)
{
    borrarTablasTrabajo({tabla});
    baseDatos().createTable(tabla, campos);
    QStringList columnas;
    for (const db::FieldDef& campo : campos)
        columnas << db::quoteIdentifier(campo.name);
    // Values land by position, so the SELECT must give its columns in the order of `campos`.
    baseDatos().execute("INSERT INTO " + db::quoteIdentifier(tabla) + " (" + columnas.join(", ") + ") " + select,
                        params);
}

void borrarTablasTrabajo(const QStringList& tablas)
{
    for (const QString& tabla : tablas)
        if (existeTabla(tabla))
            baseDatos().dropTable(tabla);
}

void reconstruirTablas(const QStringList& tablas, const std::function<void()>& pasos)
{
    try {
        db::Transaction transaccion(baseDatos());
        pasos();
        transaccion.commit();
    } catch (const db::DbError&) {
        // The transaction object is already gone here, so these deletes stand outside it; a table
        // may be missing.
        for (const QString& tabla : tablas)
            if (existeTabla(tabla))
                baseDatos().execute("DELETE FROM " + db::quoteIdentifier(tabla));
        throw;
    }
}
