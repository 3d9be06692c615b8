// Rebuilding a table: SQLite cannot change a key or a column's constraints in place.
#include "platform/db/TableRebuild.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/Sql.h"

#include <sqlite3.h>

namespace db {

namespace {

// The zero-length rule as createTable writes it.
QString zeroLengthCheck(const QString& field)
{
    return QString("CHECK (%1 <> '')").arg(quoteIdentifier(field));
}

}  // namespace

QString defaultLiteral(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return quote(value.toString());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? "1" : "0";
    return value.toString();
}

QList<FieldDef> fieldDefs(Database& db, const QString& table)
{
    const QString createSql =
        db.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE BINARY", {table}).toString();
    QList<FieldDef> fields;
    Recordset r =
        db.openRecordset("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid", {table});
    for (; !r.eof(); r.moveNext()) {
        const QString name = r.value(0).toString();
        FieldDef f(name, r.value(1).toString());
        f.required = r.value(2).toInt() != 0;
        f.allowZeroLength = !createSql.contains(zeroLengthCheck(name));
        if (!isNullOrEmpty(r.value(3)))
            f.defaultValue = r.value(3).toString();
        fields << f;
    }
    return fields;
}

void Database::rebuildTable(const QString& table, const std::function<void(QList<FieldDef>&)>& changes,
                            const QStringList& primaryKey)
{
    if (!tableExists(table))
        throw DbError(err::TableNotFound, QString(kTableNotFound).arg(table));
    const QList<FieldDef> before = fieldDefs(*this, table);
    QList<FieldDef> fields = before;
    changes(fields);
    QStringList key = primaryKey.isEmpty() ? this->primaryKey(table) : primaryKey;

    QStringList columns;
    for (const FieldDef& f : fields) {
        QString col = quoteIdentifier(f.name) + ' ' + f.type;
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db_, "main", table.toUtf8().constData(), f.name.toUtf8().constData(),
                                          nullptr, &collation, nullptr, nullptr, nullptr) == SQLITE_OK &&
            collation && qstricmp(collation, "BINARY") != 0)
            col += " COLLATE " + QString::fromUtf8(collation);
        if (f.required)
            col += " NOT NULL";
        if (!isEmpty(f.defaultValue))
            col += " DEFAULT " + f.defaultValue.toString();
        if (!f.allowZeroLength && fieldTypeIsText(f.type.section('(', 0, 0).trimmed()))
            col += ' ' + zeroLengthCheck(f.name);
        columns << col;
    }
    if (!key.isEmpty()) {
        QStringList keys;
        for (const QString& k : key)
            keys << quoteIdentifier(k);
        columns << "CONSTRAINT PrimaryKey PRIMARY KEY (" + keys.join(", ") + ")";
    }

    QStringList indexes;
    {
        Recordset r = openRecordset(
            "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE BINARY AND sql IS NOT NULL",
            {table});
        for (; !r.eof(); r.moveNext())
            indexes << r.value(0).toString();
    }
    QStringList names;
    for (const FieldDef& f : before)
        names << quoteIdentifier(f.name);

    // The rows go to a scratch copy of the new shape and come back to the table made again under its
    // own name: no rename, which would make the engine read every object of the schema again. Both
    // copies run without the column checks, as the rows stand: a row kept from before keeps its
    // values. Views that name the table keep naming it.
    const auto copy = [this](const QString& sql) {
        Stmt s(prepare(sql));
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_DONE)
            fail(rc);
    };
    Transaction t(*this);
    const QString scratch = "temp.sys_reconstruccion";
    execute("DROP TABLE IF EXISTS " + scratch);
    execute("CREATE TABLE " + scratch + " (" + columns.join(", ") + ")");
    copy("INSERT INTO " + scratch + " (" + names.join(", ") + ") SELECT " + names.join(", ") + " FROM " +
         quoteIdentifier(table));
    execute("DROP TABLE " + quoteIdentifier(table));
    execute("CREATE TABLE " + quoteIdentifier(table) + " (" + columns.join(", ") + ")");
    copy("INSERT INTO " + quoteIdentifier(table) + " SELECT * FROM " + scratch + " ORDER BY rowid");
    execute("DROP TABLE " + scratch);
    for (const QString& index : indexes)
        execute(index);
    t.commit();
}

}  // namespace db
