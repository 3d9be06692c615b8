/*
 * Copies the rows of a SELECT into a table of the main database with that table's column checks
 * lifted, then tests in one query just the columns the caller says were computed. The checks are
 * lifted, the rows copied and the new rows tested inside one transaction, so a refused value
 * undoes every step. Finding the new rows depends on the highest rowid read before the first
 * insert; where that cannot tell them apart, the copy runs with the checks in place. madeColumns
 * compares a SELECT's column origins with the target's types, giving a list that can serve as
 * `computed`.
 */
#include "platform/db/BulkCopy.h"

#include "platform/db/DatabaseInternal.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QRegularExpression>
#include <limits>

namespace db {

int copyCheckedRows(Database& db, const QString& table, const QStringList& columns, const QString& select,
                    const QStringList& computed, const Params& params, OnViolation violations)
{
    return copyCheckedRows(db, table, columns, select, QList<Params>{params}, computed, violations);
}

int copyCheckedRows(Database& db, const QString& table, const QStringList& columns, const QString& select,
                    const QList<Params>& steps, const QStringList& computed, OnViolation violations)
{
    const QString target = "main." + quoteIdentifier(table);
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteIdentifier(c);
    const QString sql = "INSERT INTO " + target + " (" + quoted.join(", ") + ") " + select;
    const auto run = [&] {
        int rows = 0;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (i > 0)
                db.writeChangedPages();
            if (violations == OnViolation::skip)
                executeSkippingViolations(db, sql, steps[i]);
            else
                db.execute(sql, steps[i]);
            // Added up inside the loop, since each statement reports just its own count.
            rows += db.rowsAffected();
        }
        return rows;
    };

    // The rows copied are those past the highest rowid before the copy, unless the copy gives
    // the rowid itself (an INTEGER PRIMARY KEY): then every row is checked on its way in.
    QHash<QString, QString> types;
    QString rowidColumn;
    // Counted because an INTEGER column is the rowid only when it is the whole key: with a key of
    // two INTEGER columns the rowid is still the engine's to give.
    int keyColumns = 0;
    for (Recordset r = db.openRecordset("SELECT name, type, pk FROM pragma_table_info(?, 'main')", {table}); !r.eof();
         r.moveNext()) {
        types.insert(r.value(0).toString().toUpper(), r.value(1).toString());
        if (r.value(2).toInt() > 0) {
            ++keyColumns;
            if (r.value(1).toString().compare("INTEGER", Qt::CaseInsensitive) == 0)
                rowidColumn = r.value(0).toString();
        }
    }
    // Looked up before anything is written: an unknown name would find an empty type below and its
    // values would not be tested as the caller asked.
    for (const QString& c : computed)
        if (!types.contains(c.toUpper()))
            throw DbError(err::ItemNotFound, QString("La tabla '%1' no tiene el campo '%2'.").arg(table, c));
    if (keyColumns == 1 && columns.contains(rowidColumn, Qt::CaseInsensitive))
        return run();
    // An empty table gives 0. With 40 as the highest, three copied rows get 41 to 43 and the test
    // below reads just those.
    const qint64 before = db.scalar("SELECT coalesce(max(rowid), 0) FROM " + target).toLongLong();
    // Past the highest rowid the engine picks new ones at random.
    if (before == std::numeric_limits<qint64>::max())
        return run();

    Transaction transaction(db);
    int copied;
    {
        // The inner block ends before the test and the commit, so the triggers are back by then,
        // also when run() throws.
        ColumnChecksOff off(db.handle(), table);
        copied = run();
    }
    // The first value copied that its column refuses: its error, column and row.
    QStringList which, any;
    for (const QString& c : computed)
        for (const BadValue& bad : badColumnValues(types.value(c.toUpper()), quoteIdentifier(c))) {
            // Number and column travel as one text, such as '6|Total'. The number comes first so
            // that splitting at the first bar keeps a column name that itself holds one.
            which << QString("WHEN %1 THEN %2").arg(bad.condition, quote(QString::number(bad.number) + '|' + c));
            any << '(' + bad.condition + ')';
        }
    if (!any.isEmpty()) {
        Recordset refused = db.openRecordset("SELECT CASE " + which.join(' ') + " END, " +
                                                 rowDescription(db.handle(), table, QString()) + " FROM " + target +
                                                 " WHERE rowid > ? AND (" + any.join(" OR ") + ") LIMIT 1",
                                             {before});
        if (!refused.eof()) {
            const QString what = refused.value(0).toString();
            refuseColumnValue(what.section('|', 0, 0).toInt(), table, what.section('|', 1), refused.value(1).toString());
        }
    }
    transaction.commit();
    return copied;
}

QStringList madeColumns(Database& db, const QString& table, const QStringList& columns, const QString& select)
{
    static const QRegularExpression compound(QStringLiteral("\\b(UNION|INTERSECT|EXCEPT)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    // A match inside a literal or a name also lands here, which costs only extra testing.
    if (select.contains(compound))
        return columns;
    QHash<QString, QString> types;
    for (Recordset r = db.openRecordset("SELECT name, type FROM pragma_table_info(?, 'main')", {table}); !r.eof();
         r.moveNext())
        types.insert(r.value(0).toString().toUpper(), r.value(1).toString().trimmed());
    const QByteArray sql = select.toUtf8();
    sqlite3_stmt* raw = nullptr;
    // Prepared but never stepped: the column origins are known without binding values or reading
    // rows.
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK || !raw) {
        sqlite3_finalize(raw);
        return columns;  // the copy itself tells what is wrong with the statement
    }
    Stmt s(raw);
    QStringList made;
    for (int i = 0; i < columns.size(); ++i) {
        const char* schema = i < sqlite3_column_count(raw) ? sqlite3_column_database_name(raw, i) : nullptr;
        const char* declared = schema ? sqlite3_column_decltype(raw, i) : nullptr;
        // An expression has no origin and a temporary table's column has another schema, so both
        // count as made. So does a TEXT(50) column feeding a TEXT(20) one, as its values passed a
        // wider limit.
        const bool stored = schema && qstrcmp(schema, "main") == 0 && declared &&
                            QString::fromUtf8(declared).trimmed().compare(types.value(columns[i].toUpper()),
                                                                          Qt::CaseInsensitive) == 0;
        if (!stored)
            made << columns[i];
    }
    return made;
}

}  // namespace db
