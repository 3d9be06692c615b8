// The checks every write passes: a text no longer than its column's size, a whole number
// within its column's type, a number or a date where the column holds one, as the old engine
// refused them.

#include "platform/db/ColumnTypes.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/DbError.h"
#include "platform/db/OutsideRefusal.h"
#include "platform/db/Sql.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace db {

namespace {

constexpr const char* kTriggerPrefix = "sys_chk_";

// The schema versions (main, temp) each connection's checks were made for.
struct Versions {
    qint64 main = -1;
    qint64 temp = -1;
    bool operator==(const Versions&) const = default;
};
// What a connection's checks cover: the tables written on it (upper-cased names), and the
// schema versions they were made for. Only those tables carry checks: each trigger is one more
// object the engine parses again whenever an ALTER makes it read the schema anew.
struct Checked {
    Versions versions;
    QSet<QString> tables;
    bool every = false;  // a write whose tables were not named: every table from then on
    bool refuses = false;  // sys_chk_refuse() is registered
    // The triggers those tables should have (name -> its CREATE statement), and the tables'
    // definitions they were made for: a change of the temporary schema alone keeps them.
    QHash<QString, QString> wanted;
    QString wantedFrom;
};
// Never destroyed: a database still open when the program exits is closed by the exit, after
// the statics made since it opened are gone.
QHash<sqlite3*, Checked>& checkedConnections()
{
    static auto* checked = new QHash<sqlite3*, Checked>;
    return *checked;
}

// The checks are made again before the next write.
void outdate(sqlite3* db)
{
    if (const auto it = checkedConnections().find(db); it != checkedConnections().end())
        it->versions = {};
}

struct Trigger {
    QString name;
    QString create;
};

// A table's definition -> its checks (none when nothing is checked).
QHash<QString, QList<Trigger>>& triggersByDefinition()
{
    static QHash<QString, QList<Trigger>> triggers;
    return triggers;
}

[[noreturn]] void failChecks(sqlite3* db)
{
    throw DbError(err::Generic,
                  "Error del motor de base de datos al preparar los controles de las columnas: " +
                      QString::fromUtf8(sqlite3_errmsg(db)));
}

// The rows of a query of text columns.
QList<QStringList> rows(sqlite3* db, const QString& sql, const QString& bound = {})
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &raw, nullptr) != SQLITE_OK)
        failChecks(db);
    Stmt s(raw);
    const QByteArray value = bound.toUtf8();
    if (!bound.isNull())
        sqlite3_bind_text(s.get(), 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    QList<QStringList> result;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(s.get()); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i)),
                                     sqlite3_column_bytes(s.get(), i));
        result << row;
    }
    if (rc != SQLITE_DONE)
        failChecks(db);
    return result;
}

Versions versionsOf(sqlite3* db)
{
    return {rows(db, "PRAGMA main.schema_version").value(0).value(0).toLongLong(),
            rows(db, "PRAGMA temp.schema_version").value(0).value(0).toLongLong()};
}

// sys_chk_refuse(number, table, column, row): fails the statement with the check's mark, so that
// the error names what was refused.
void refuseFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto text = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
    };
    const QByteArray message = (QLatin1String(kColumnCheckMark) + QString::number(sqlite3_value_int(argv[0])) + '|' +
                                text(1) + '|' + text(2) + '|' + text(3))
                                   .toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

// One statement of a trigger's body: refuses with `number` naming table, column and row when `bad`
// holds.
QString refuseWhen(int number, const QString& table, const QString& column, const QString& row, const QString& bad)
{
    return QString("SELECT sys_chk_refuse(%1, %2, %3, %4) WHERE %5;").arg(number).arg(quote(table), quote(column), row, bad);
}

// A table's two triggers (before insert, before update).
QList<Trigger> triggersOf(sqlite3* db, const QString& table, const QString& definition)
{
    QString onInsert, onUpdate;
    const QString row = rowDescription(db, table, "NEW.");
    for (const QStringList& column : rows(db, "SELECT name, type FROM pragma_table_info(?1)", table)) {
        const QString value = "NEW." + quoteIdentifier(column.value(0));
        for (const BadValue& bad : badColumnValues(column.value(1), value)) {
            onInsert += refuseWhen(bad.number, table, column.value(0), row, bad.condition);
            // A row kept from before keeps its values: only what an update changes is checked.
            onUpdate += refuseWhen(bad.number, table, column.value(0), row,
                                   '(' + bad.condition + ") AND " + value + " IS NOT OLD." + quoteIdentifier(column.value(0)));
        }
    }
    if (onInsert.isEmpty())
        return {};
    // Named after the definition: a table whose definition changes gets new ones.
    const QString name =
        kTriggerPrefix +
        QString::fromLatin1(QCryptographicHash::hash(definition.toUtf8(), QCryptographicHash::Md5).toHex());
    const QString target = " ON main." + quoteIdentifier(table) + " BEGIN ";
    return {{name + "_i", "CREATE TEMP TRIGGER " + name + "_i BEFORE INSERT" + target + onInsert + " END;"},
            {name + "_u", "CREATE TEMP TRIGGER " + name + "_u BEFORE UPDATE" + target + onUpdate + " END;"}};
}

}  // namespace

QList<BadValue> badColumnValues(const QString& declaredType, const QString& value)
{
    if (const auto size = textSize(declaredType))
        return {{QString("length(%1) > %2").arg(value).arg(*size), kFieldTooSmall}};
    QList<BadValue> bad;
    // The column's affinity has made a number of a text that reads as one.
    if (isNumberType(declaredType))
        bad.append({QString("typeof(%1) IN ('text', 'blob')").arg(value), kTypeMismatch});
    if (isDateType(declaredType))
        bad.append({QString("%1 IS NOT NULL AND %2").arg(value, notAStoredDate(value)), kTypeMismatch});
    if (const auto range = integerRange(declaredType))
        bad.append({QString("typeof(%1) IN ('integer', 'real') AND %1 NOT BETWEEN %2 AND %3")
                        .arg(value)
                        .arg(range->low)
                        .arg(range->high),
                    kOverflow});
    return bad;
}

QString rowDescription(sqlite3* db, const QString& table, const QString& prefix)
{
    QStringList key, first;
    for (const QStringList& column : rows(db, "SELECT name, pk FROM pragma_table_info(?1) ORDER BY pk, cid", table)) {
        // A long text (one read from a file may hold anything) is cut here already: the message
        // shows no more of it.
        const QString value = prefix + quoteIdentifier(column.value(0));
        const QString part = quote(column.value(0) + " = ") +
                             QString(" || quote(iif(typeof(%1) = 'text' AND length(%1) > %2, substr(%1, 1, %3) || '…', %1))")
                                 .arg(value, QString::number(kShownCharacters), QString::number(kShownCharacters - 1));
        if (column.value(1).toInt() > 0)
            key << part;
        else if (first.size() < 3)
            first << part;
    }
    const QStringList parts = key.isEmpty() ? first : key;
    return parts.isEmpty() ? QStringLiteral("''") : parts.join(" || ', ' || ");
}

void ensureColumnChecks(sqlite3* db, const WrittenTables& written)
{
    Checked& checked = checkedConnections()[db];
    if (!checked.refuses) {
        // Registered once: a function registered again would make every prepared statement anew.
        if (sqlite3_create_function_v2(db, "sys_chk_refuse", 4, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, refuseFunction,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            failChecks(db);
        checked.refuses = true;
    }
    bool added = written.every && !checked.every;
    checked.every = checked.every || written.every;
    for (const QString& table : written.names)
        if (!isSystemName(table) && !checked.tables.contains(table.toUpper())) {
            checked.tables.insert(table.toUpper());
            added = true;
        }
    const Versions now = versionsOf(db);
    if (!added && checked.versions == now)
        return;

    // The triggers every table written should have; those of a table that is gone or changed go.
    // The main schema is told by its definitions (a version can come back after a rollback).
    const QString mainSchema =
        rows(db, "SELECT group_concat(sql, ';') FROM main.sqlite_master WHERE type = 'table'").value(0).value(0);
    if (added || checked.wantedFrom != mainSchema) {
        checked.wanted.clear();
        for (const QStringList& table :
             rows(db, "SELECT name, sql FROM main.sqlite_master WHERE type = 'table'"
                     " AND substr(sql, 1, 12) = 'CREATE TABLE'")) {
            if (isSystemName(table.value(0)) || (!checked.every && !checked.tables.contains(table.value(0).toUpper())))
                continue;
            auto cached = triggersByDefinition().constFind(table.value(1));
            if (cached == triggersByDefinition().constEnd())
                cached = triggersByDefinition().insert(table.value(1), triggersOf(db, table.value(0), table.value(1)));
            for (const Trigger& trigger : *cached)
                checked.wanted.insert(trigger.name, trigger.create);
        }
        checked.wantedFrom = mainSchema;
    }
    const QHash<QString, QString> wanted = checked.wanted;
    QSet<QString> present;
    for (const QStringList& trigger :
         rows(db, "SELECT name FROM temp.sqlite_master WHERE type = 'trigger' AND substr(name, 1, 8) = ?1",
              QString::fromLatin1(kTriggerPrefix)))
        present.insert(trigger.value(0));
    QString changes;
    for (const QString& name : present)
        if (!wanted.contains(name))
            changes += "DROP TRIGGER IF EXISTS temp." + quoteIdentifier(name) + ";";
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it)
        if (!present.contains(it.key()))
            changes += it.value();
    if (!changes.isEmpty() && sqlite3_exec(db, changes.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        failChecks(db);
    checkedConnections()[db].versions = versionsOf(db);
}

void dropColumnChecks(sqlite3* db, const QString& table)
{
    QString drops;
    for (const QStringList& trigger :
         rows(db,
              QString("SELECT name FROM temp.sqlite_master WHERE type = 'trigger' AND substr(name, 1, 8) = '%1' "
                      "AND (?1 IS NULL OR tbl_name = ?1 COLLATE NOCASE)")
                  .arg(QLatin1String(kTriggerPrefix)),
              table))
        drops += "DROP TRIGGER IF EXISTS temp." + quoteIdentifier(trigger.value(0)) + ";";
    if (!drops.isEmpty() && sqlite3_exec(db, drops.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        failChecks(db);
    outdate(db);
}

namespace {
// The tables whose checks a connection keeps between two operations.
constexpr int kHeldTables = 16;
}  // namespace

void releaseHeldColumnChecks(sqlite3* db)
{
    const auto it = checkedConnections().find(db);
    if (it == checkedConnections().end() || (!it->every && it->tables.size() <= kHeldTables) ||
        !sqlite3_get_autocommit(db))
        return;
    // A statement still reading (a list a window keeps open) would refuse the drops.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (sqlite3_stmt_busy(s))
            return;
    // Begun anew: the next write makes the checks of its tables and drops any left here.
    Checked fresh;
    fresh.refuses = it->refuses;
    *it = fresh;
    QString drops;
    for (const QStringList& trigger :
         rows(db, "SELECT name FROM temp.sqlite_master WHERE type = 'trigger' AND substr(name, 1, 8) = ?1",
              QString::fromLatin1(kTriggerPrefix)))
        drops += "DROP TRIGGER IF EXISTS temp." + quoteIdentifier(trigger.value(0)) + ";";
    if (!drops.isEmpty())
        sqlite3_exec(db, drops.toUtf8().constData(), nullptr, nullptr, nullptr);
}

void forgetColumnChecks(sqlite3* db)
{
    checkedConnections().remove(db);
}

ColumnChecksOff::ColumnChecksOff(sqlite3* db, const QString& table) : db_(db)
{
    ensureColumnChecks(db_, {{table}});
    QString drops;
    for (const QStringList& definition :
         rows(db_, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", table))
        for (const Trigger& trigger : triggersByDefinition().value(definition.value(0))) {
            drops += "DROP TRIGGER IF EXISTS temp." + quoteIdentifier(trigger.name) + ";";
            restore_ += trigger.create;
        }
    if (drops.isEmpty())
        return;
    if (sqlite3_exec(db_, drops.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        failChecks(db_);
    // The writes meanwhile find the checks as they are and leave them so.
    checkedConnections()[db_].versions = versionsOf(db_);
}

ColumnChecksOff::~ColumnChecksOff()
{
    if (restore_.isEmpty())
        return;
    // Should the checks not come back here, the next write makes them again.
    if (sqlite3_exec(db_, restore_.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        checkedConnections()[db_].versions = versionsOf(db_);
    else
        outdate(db_);
}

}  // namespace db
