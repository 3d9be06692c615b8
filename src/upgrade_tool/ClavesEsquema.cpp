/*
 * Brings the primary keys and indexes of the working database into line with those of a reference
 * database, table by table. For each reference table that also exists in the working one,
 * crearClavesEsquema makes the primary key first, then reads the indexes of both sides through
 * indicesDe and creates those with no counterpart. Creation goes through crearRechazandoRepetidas,
 * so rows that break a key stop the run with a readable message. Tables, and keys over columns,
 * that the working database lacks are passed over.
 */
#include "upgrade_tool/ClavesEsquema.h"

#include "platform/db/Recordset.h"

#include <algorithm>
#include <functional>

namespace {

// An index as SQLite describes it; the order of campos is the order of the key columns, and sql
// stays empty for an index over whole tables.
struct Indice {
    QString nombre;
    QStringList campos;
    bool unico = false;
    QString sql;  // only a partial index is made from its own text
};

// The table's indexes but its primary key; those over expressions are left out.
QList<Indice> indicesDe(db::Database& base, const QString& tabla)
{
    QList<Indice> lista;
    for (db::Recordset r = base.openRecordset(
             "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?) ORDER BY name", {tabla});
         !r.eof(); r.moveNext()) {
        if (r.value(2).toString() == "pk")
            continue;
        Indice indice{r.value(0).toString(), {}, r.value(1).toInt() == 1, {}};
        bool expresion = false;
        for (db::Recordset c = base.openRecordset("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {indice.nombre});
             !c.eof(); c.moveNext()) {
            // SQLite reports a null name for a key part that is an expression, and one such part
            // is enough to drop the whole index from the list.
            expresion = expresion || c.value(0).isNull();
            indice.campos << c.value(0).toString();
        }
        if (r.value(3).toInt() == 1)
            indice.sql = base.scalar("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", {indice.nombre})
                             .toString();
        if (!expresion && !indice.campos.isEmpty())
            lista << indice;
    }
    return lista;
}

// Order counts, letter case does not: (A, B) matches (a, b) but not (B, A), which is a different
// index.
bool mismasColumnas(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

bool columnasPresentes(db::Database& base, const QString& tabla, const QStringList& campos)
{
    const QStringList columnas = base.fieldNames(tabla);
    for (const QString& campo : campos)
        if (!columnas.contains(campo, Qt::CaseInsensitive))
            return false;
    return true;
}

// The change `crear`; a repeated key becomes the refusal that names the table and the key.
void crearRechazandoRepetidas(const QString& rechazo, const std::function<void()>& crear)
{
    try {
        crear();
    } catch (const db::DbError& e) {
        if (e.number() != db::err::DuplicateKey)
            throw;
        // The number stays DuplicateKey, so a caller that tests it still recognises the case; only
        // the text changes. Other errors pass through as they came.
        throw db::DbError(db::err::DuplicateKey, rechazo);
    }
}

}  // namespace

void crearClavesEsquema(esquema::EsquemaBD& esquema, db::Database& base, db::Database& referencia)
{
    for (const QString& tabla : referencia.tableNames()) {
        if (!base.tableExists(tabla))
            continue;
        const QStringList clave = referencia.primaryKey(tabla);
        // A table that already has a primary key keeps it, even when its columns differ from the
        // reference.
        if (!clave.isEmpty() && base.primaryKey(tabla).isEmpty() && columnasPresentes(base, tabla, clave))
            crearRechazandoRepetidas(
                QString("La tabla «%1» tiene filas que repiten su clave principal (%2): la base de datos no se puede "
                        "actualizar hasta corregirlas.")
                    .arg(tabla, clave.join(", ")),
                [&] { esquema.crearClavePrimariaBD(tabla, clave); });

        // Read after the primary key step, so the list shows the table as that step left it.
        const QList<Indice> propios = indicesDe(base, tabla);
        for (const Indice& indice : indicesDe(referencia, tabla)) {
            const auto homonimo = std::find_if(propios.begin(), propios.end(), [&](const Indice& p) {
                return p.nombre.compare(indice.nombre, Qt::CaseInsensitive) == 0;
            });
            // The table's own index of that name stands for a plain one; a unique key is there
            // only as a unique index over its columns. A name taken elsewhere is left as it is.
            const bool presente =
                (homonimo == propios.end() ? base.indexExists(indice.nombre) : !indice.unico) ||
                std::any_of(propios.begin(), propios.end(), [&](const Indice& p) {
                    return p.unico == indice.unico && p.sql.isEmpty() == indice.sql.isEmpty() &&
                           mismasColumnas(p.campos, indice.campos);
                });
            if (presente || !columnasPresentes(base, tabla, indice.campos))
                continue;
            crearRechazandoRepetidas(
                QString("La tabla «%1» tiene filas que repiten su índice único «%2» (%3): la base de datos no se puede "
                        "actualizar hasta corregirlas.")
                    .arg(tabla, indice.nombre, indice.campos.join(", ")),
                [&] {
                    // A same-named index gets this far only when the reference one is unique and
                    // nothing equivalent exists. For example, a plain X over (A) gives way to a
                    // unique X over (A, B). It must go first, because SQLite allows an index name
                    // once per database.
                    if (homonimo != propios.end())
                        base.dropIndex(homonimo->nombre);
                    if (indice.sql.isEmpty())
                        base.createIndex(tabla, indice.nombre, indice.campos, indice.unico);
                    else
                        base.execute(indice.sql);
                });
        }
    }
}
