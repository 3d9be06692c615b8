/*
 * Brings a database's indexes and work tables up to what the embedded schema files describe. Both
 * entry points read their file, compare it with the database's own catalogue and open a
 * transaction only when something is missing or too narrow. A database error while applying the
 * changes is swallowed and the transaction is left uncommitted, so the program goes on with the
 * old layout and the next call finds the same differences again. Errors raised during the
 * comparison do reach the caller.
 */
#include "data/IndicesBase.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableRebuild.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <climits>

namespace {

// The statements of the file, without its comment lines.
QStringList sentenciasIndices()
{
    QFile archivo(QStringLiteral(":/esquema/90_indices.sql"));
    // An unreadable resource gives an empty list, which the caller takes as nothing missing.
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Comment lines go before the split, so a semicolon inside one cannot cut a statement in two.
    // The split knows nothing of quotes: the file must keep semicolons out of literals and out of
    // comments that follow code on a line.
    QString texto;
    for (const QString& linea : QString::fromUtf8(archivo.readAll()).split('\n'))
        if (!linea.trimmed().startsWith(QLatin1String("--")))
            texto += linea + '\n';
    QStringList sentencias;
    for (const QString& s : texto.split(';'))
        if (!s.trimmed().isEmpty())
            sentencias << s.trimmed();
    return sentencias;
}

}  // namespace

void asegurarIndices(db::Database& base)
{
    // Captures the index name and its table. A statement must quote both and say IF NOT EXISTS, or
    // it does not match and is passed over.
    static const QRegularExpression indice(QStringLiteral(R"re(INDEX\s+IF\s+NOT\s+EXISTS\s+"([^"]+)"\s+ON\s+"([^"]+)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Names are held in lower case, so the look-ups below must lower theirs too.
    QSet<QString> indices, tablas;
    for (db::Recordset rs = base.openRecordset(
             QStringLiteral("SELECT type, lower(name) FROM sqlite_master WHERE type IN ('table', 'index')"));
         !rs.eof(); rs.moveNext())
        (rs.value(0).toString() == QLatin1String("index") ? indices : tablas) << rs.value(1).toString();
    // A file of an older layout may lack a column: its index waits for the upgrade that adds it
    // (the engine would index the quoted name as a text instead).
    static const QRegularExpression columnas(QStringLiteral(R"re(^[^(]*\(([^)]*)\))re"));
    static const QRegularExpression nombre(QStringLiteral(R"re("([^"]+)")re"));
    const auto tieneColumnas = [&](const QString& sentencia, const QString& tabla) {
        QSet<QString> propias;
        for (db::Recordset rs = base.openRecordset(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?)"),
                                                   {tabla});
             !rs.eof(); rs.moveNext())
            propias << rs.value(0).toString();
        // The first parenthesis pair holds the column list: from ON "T" ("A", "B") the names A and
        // B are taken, and one absent from the table is enough to hold the index back. Only quoted
        // names are tested.
        for (auto c = nombre.globalMatch(columnas.match(sentencia).captured(1)); c.hasNext();)
            if (!propias.contains(c.next().captured(1).toLower()))
                return false;
        return true;
    };
    QStringList faltan;
    for (const QString& sentencia : sentenciasIndices()) {
        const QRegularExpressionMatch m = indice.match(sentencia);
        // The set look-ups come first, so the table's columns are queried only for an index that
        // is absent from a table that is present.
        if (m.hasMatch() && !indices.contains(m.captured(1).toLower()) && tablas.contains(m.captured(2).toLower()) &&
            tieneColumnas(sentencia, m.captured(2)))
            faltan << sentencia;
    }
    if (faltan.isEmpty())
        return;
    try {
        db::Transaction t(base);
        for (const QString& sentencia : faltan)
            base.execute(sentencia);
        t.commit();
    } catch (const db::DbError&) {
        // Only slower without them.
    }
}

namespace {

// The width of each text column of each work table (upper-cased names), as the file makes them.
QHash<QString, QHash<QString, int>> anchosEsquema()
{
    QFile archivo(QStringLiteral(":/esquema/80_trabajo.sql"));
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString texto = QString::fromUtf8(archivo.readAll());
    // The body ends at a line that begins with the closing parenthesis and semicolon, so the
    // parentheses of TEXT(50) inside it do not end the match early.
    static const QRegularExpression tabla(QStringLiteral(R"re(CREATE\s+TABLE\s+"([^"]+)"\s*\((.*?)\n\);)re"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression columna(QStringLiteral(R"re("([^"]+)"\s+TEXT\((\d+)\))re"));
    QHash<QString, QHash<QString, int>> anchos;
    for (auto t = tabla.globalMatch(texto); t.hasNext();) {
        const QRegularExpressionMatch mt = t.next();
        for (auto c = columna.globalMatch(mt.captured(2)); c.hasNext();) {
            const QRegularExpressionMatch mc = c.next();
            // For a table "T" with "NOMBRE" TEXT(50), this stores 50 under T and NOMBRE. Columns
            // of other types get no entry.
            anchos[mt.captured(1).toUpper()].insert(mc.captured(1).toUpper(), mc.captured(2).toInt());
        }
    }
    return anchos;
}

}  // namespace

void asegurarAnchosTablasTrabajo(db::Database& base)
{
    const QHash<QString, QHash<QString, int>> anchos = anchosEsquema();
    // The file's tables by their names as it spells them.
    QStringList angostas;
    for (const QString& tabla : base.tableNames()) {
        // A table the file does not describe yields an empty map and is skipped.
        const QHash<QString, int> columnas = anchos.value(tabla.toUpper());
        if (columnas.isEmpty())
            continue;
        // The two defaults keep other columns out: a type without a size counts as INT_MAX, and a
        // column unknown to the file asks for width 0. With 50 in the file, TEXT(30) marks the
        // table while TEXT(80) does not.
        for (const db::FieldDef& f : db::fieldDefs(base, tabla))
            if (db::textSize(f.type).value_or(INT_MAX) < columnas.value(f.name.toUpper(), 0)) {
                angostas << tabla;
                // One narrow column is enough, and stopping here lists the table once, so it is
                // rebuilt once.
                break;
            }
    }
    if (angostas.isEmpty())
        return;
    try {
        db::Transaction transaccion(base);
        for (const QString& tabla : angostas)
            base.rebuildTable(tabla, [&](QList<db::FieldDef>& campos) {
                for (db::FieldDef& f : campos) {
                    // Repeats the test of the scan for each column, since a table listed for one
                    // narrow column may hold others that are wide enough; those keep their type,
                    // and no width shrinks.
                    const int ancho = anchos.value(tabla.toUpper()).value(f.name.toUpper(), 0);
                    if (db::textSize(f.type).value_or(INT_MAX) < ancho)
                        f.type = QStringLiteral("TEXT(%1)").arg(ancho);
                }
            });
        transaccion.commit();
    } catch (const db::DbError&) {
        // The file cannot be changed: the listing that writes a longer text says so itself.
    }
}
