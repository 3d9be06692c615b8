#include "data/FusionFilas.h"

#include "platform/db/Recordset.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

namespace {

// The columns of main.<tabla> that `desde` has too, upper-case, in the table's order.
QStringList columnasComunes(db::Database& base, const QString& tabla, const QString& desde)
{
    const QStringList deDesde = base.resultColumns("SELECT * FROM " + desde);
    QStringList comunes;
    for (db::Recordset r = base.openRecordset("SELECT name FROM pragma_table_info(?, 'main') ORDER BY cid", {tabla});
         !r.eof(); r.moveNext()) {
        const QString columna = db::toText(r.value(0)).toUpper();
        if (deDesde.contains(columna, Qt::CaseInsensitive))
            comunes << columna;
    }
    return comunes;
}

// Whether the columns are the primary key of main.<tabla>, each of them required: a row of the
// same key is then refused by the key itself.
bool esClavePrimaria(db::Database& base, const QString& tabla, const QStringList& columnas)
{
    QStringList clave;
    db::Recordset filas =
        base.openRecordset("SELECT name, \"notnull\", type FROM pragma_table_info(?, 'main') WHERE pk > 0", {tabla});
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

}  // namespace

QString listaColumnas(const QStringList& columnas, const QString& prefijo)
{
    if (prefijo.isEmpty())
        return columnas.join(", ");
    QStringList partes;
    for (const QString& c : columnas)
        partes << prefijo + '.' + c;
    return partes.join(", ");
}

QString mismosValores(const QStringList& columnas, const QString& a, const QString& b)
{
    QStringList partes;
    for (const QString& c : columnas)
        partes << a + '.' + c + " IS " + b + '.' + c;
    return partes.join(" AND ");
}

qint64 mayorValor(db::Database& base, const QString& tabla, const QString& columna)
{
    const QVariant mayor = base.scalar("SELECT MAX(" + columna + ") FROM main." + db::quoteIdentifier(tabla));
    return db::isEmpty(mayor) || mayor.isNull() ? 0 : mayor.toLongLong();
}

int copiarFilasDesde(db::Database& base, const QString& tabla, const QStringList& columnas, const QString& select,
                     const QStringList& calculadas, db::OnViolation violaciones, bool comprobada)
{
    if (comprobada)
        return db::copyCheckedRows(base, tabla, columnas, select, calculadas, {}, violaciones);
    const QString insercion =
        "INSERT INTO main." + db::quoteIdentifier(tabla) + " (" + listaColumnas(columnas) + ") " + select;
    if (violaciones == db::OnViolation::skip)
        db::executeSkippingViolations(base, insercion);
    else
        base.execute(insercion);
    return base.rowsAffected();
}

int conIndicesAlFinal(db::Database& base, const QString& tabla, const QString& origen,
                      const std::function<int()>& copiar)
{
    QStringList nombres, definiciones;  // in the schema's order
    if (base.scalar("SELECT COUNT(*) FROM " + origen).toLongLong() > mayorValor(base, tabla, "rowid")) {
        for (db::Recordset r = base.openRecordset(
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
    db::Transaction transaccion(base);
    for (const QString& nombre : nombres)
        base.execute("DROP INDEX main." + db::quoteIdentifier(nombre));
    const int filas = copiar();
    for (const QString& definicion : definiciones)
        base.execute(definicion);
    transaccion.commit();
    return filas;
}

int FusionPorClave::agregarFaltantesDesde(db::Database& base, const QString& desde, bool comprobada) const
{
    // A table carried empty adds nothing: no copy is made ready for it.
    if (db::isEmpty(base.scalar("SELECT 1 FROM " + desde + " LIMIT 1")))
        return 0;
    const QStringList copiadas = columnas.isEmpty() ? columnasComunes(base, tabla, desde) : columnas;
    QString select = "SELECT " + listaColumnas(copiadas, "F") + " FROM " + desde + " AS F";
    // Rows copied without their value checks, keyed by the table's own required key: the key
    // passes over those already there, and the select is not read whole before the copy, as
    // one that reads its target table is.
    if (!comprobada || !esClavePrimaria(base, tabla, clave))
        select += " WHERE NOT EXISTS (SELECT 1 FROM main." + db::quoteIdentifier(tabla) + " AS W WHERE " +
                  mismosValores(clave, "W", "F") + ')';
    return copiarFilasDesde(base, tabla, copiadas, select, {}, db::OnViolation::skip, comprobada);
}

int FilasDeInscripcion::agregarDesde(db::Database& base, const QString& desde, const NuevosIdsInscripcion& nuevos,
                                     bool comprobada) const
{
    QStringList copiadas = columnas;
    if (!siLasTiene.isEmpty()) {
        const QStringList deDesde = base.resultColumns("SELECT * FROM " + desde);
        for (const QString& c : siLasTiene)
            if (deDesde.contains(c, Qt::CaseInsensitive))
                copiadas << c;
    }
    const QString conNuevoId = nuevos.tabla + " AS P ON P.ID_INSCRIPCION = F." + idInscripcion +
                               (nuevos.conNoAgregadas ? QStringLiteral(" AND P.NUEVO_ID_INSCRIPCION <> 0") : QString());
    // The new ids passed the checks of the inscriptions' own column, of the same type, on their
    // way in: the rows copied are not read again to check them. The table's indexes stay: the
    // rows follow their inscriptions, whose new ids grow in the order of `desde`, so each entry
    // goes after the last one (rows in another order only take longer).
    return copiarFilasDesde(base, tabla, QStringList{idInscripcion} + copiadas,
                            "SELECT P.NUEVO_ID_INSCRIPCION, " + listaColumnas(copiadas, "F") + " FROM " + desde +
                                " AS F CROSS JOIN " + conNuevoId,
                            {}, db::OnViolation::skip, comprobada);
}
