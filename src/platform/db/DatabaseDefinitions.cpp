// Table, field and index definitions of the database.
#include "platform/db/Database.h"
#include "platform/db/BulkCopy.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/Sql.h"

#include <QSet>
#include <algorithm>

namespace db {

namespace {

// Gives a field's type as it goes into the schema. A type not named here passes through in upper
// case, so fieldType can later read it back from the declaration. NOCASE makes comparisons and
// indexes on text columns ignore ASCII case.
QString typeDeclaration(const FieldDef& f)
{
    const QString t = f.type.toUpper();
    // A size of zero or less becomes 255: VARCHAR with size 40 gives TEXT(40), with size 0
    // TEXT(255).
    if (t == "TEXT" || t == "CHAR" || t == "VARCHAR")
        return QString("TEXT(%1) COLLATE NOCASE").arg(f.size > 0 ? f.size : 255);
    if (t == "MEMO" || t == "LONGTEXT")
        return "LONGTEXT COLLATE NOCASE";  // TEXT affinity: "0012" stays text
    if (t == "COUNTER" || t == "AUTOINCREMENT")
        return "INTEGER";
    return t;
}

}  // namespace

// The name must match letter for letter: with a table "Clientes", asking for "CLIENTES" answers
// false. System names answer false without a query.
bool Database::tableExists(const QString& name)
{
    if (isSystemName(name))
        return false;
    return !isEmpty(scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE BINARY", {name}));
}

QStringList Database::tableNames()
{
    QStringList names;
    Recordset r = openRecordset("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (; !r.eof(); r.moveNext()) {
        const QString n = r.value(0).toString();
        if (!isSystemName(n))
            names << n;
    }
    return names;
}

QStringList Database::fieldNames(const QString& table)
{
    // The generic helpers check every name they are given: the columns are kept per table
    // until the schema changes.
    const qint64 schema = scalar("PRAGMA schema_version").toLongLong();
    // The schema version covers the whole main database, so a change to one table empties the
    // lists of all of them, and each is read again when next asked for.
    if (schema != fieldCacheSchema_) {
        fieldCache_.clear();
        fieldCacheSchema_ = schema;
    }
    // Table names ignore case in SQLite, so "Clientes" and "CLIENTES" share one entry. An unknown
    // table gives an empty list, which is kept like the others until the schema changes.
    const QString key = table.toUpper();
    if (const auto it = fieldCache_.constFind(key); it != fieldCache_.constEnd())
        return *it;
    QStringList names;
    Recordset r = openRecordset("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table});
    for (; !r.eof(); r.moveNext())
        names << r.value(0).toString();
    fieldCache_.insert(key, names);
    return names;
}

// The statement is prepared but never stepped: no row is read and its parameters need no values.
// Stmt finalizes it on the way out.
QStringList Database::resultColumns(const QString& sql)
{
    Stmt s(prepare(sql));
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(s.get()); ++i)
        names << QString::fromUtf8(sqlite3_column_name(s.get(), i));
    return names;
}

// The pk column holds the 1-based place of a column within the key, and 0 outside it. The answer
// therefore follows the key's order, not the table's: PRIMARY KEY (B, A) gives B, A. It is empty
// for a table without a declared key.
QStringList Database::primaryKey(const QString& table)
{
    QStringList names;
    Recordset r = openRecordset("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", {table});
    for (; !r.eof(); r.moveNext())
        names << r.value(0).toString();
    return names;
}

// Turns the declared type back into a dao constant, or 0 for a system table, an unknown field or a
// column declared without a type. Most tests look at the start of the text, so that a size after
// it does not matter: "TEXT(50)" is still Text.
int Database::fieldType(const QString& table, const QString& field)
{
    if (isSystemName(table))
        return 0;
    const QVariant decl = scalar("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {table, field});
    if (isEmpty(decl))
        return 0;
    const QString t = decl.toString().toUpper();
    if (t.startsWith("BIT") || t.startsWith("BOOL") || t == "YESNO" || t == "LOGICAL")
        return dao::Boolean;
    if (t.startsWith("BYTE") || t == "TINYINT")
        return dao::Byte;
    if (t.startsWith("SHORT") || t == "SMALLINT")
        return dao::Integer;
    // LONGTEXT and LONGBINARY also start with LONG. They are left out here to reach the Memo and
    // LongBinary tests below; the order of these tests matters.
    if (t.startsWith("LONG") && !t.startsWith("LONGTEXT") && !t.startsWith("LONGBINARY"))
        return dao::Long;
    if (t.startsWith("INT") || t == "COUNTER" || t == "AUTOINCREMENT")
        return dao::Long;
    if (t.startsWith("CURRENCY") || t == "MONEY")
        return dao::Currency;
    if (t.startsWith("SINGLE") || t == "REAL")
        return dao::Single;
    if (t.startsWith("DOUBLE") || t.startsWith("FLOAT") || t.startsWith("NUMERIC"))
        return dao::Double;
    if (t.startsWith("DATE") || t.startsWith("TIME"))
        return dao::Date;
    if (t.startsWith("MEMO") || t.startsWith("LONGTEXT"))
        return dao::Memo;
    if (t.startsWith("TEXT") || t.startsWith("CHAR") || t.startsWith("VARCHAR"))
        return dao::Text;
    if (t.startsWith("LONGBINARY") || t.startsWith("BLOB") || t.startsWith("OLE"))
        return dao::LongBinary;
    if (t.startsWith("BINARY"))
        return dao::Binary;
    // A declaration that none of the tests knows counts as text, so 0 keeps its meaning of "no
    // such field or no type".
    return dao::Text;
}

// Builds one CREATE TABLE statement from the definitions. It has no IF NOT EXISTS, so a name
// already in use is an error from the engine.
void Database::createTable(const QString& name, const QList<FieldDef>& fields, const QStringList& primaryKey)
{
    QStringList columns;
    bool counterKey = false;
    for (const FieldDef& f : fields) {
        const bool isCounter = f.type.compare("COUNTER", Qt::CaseInsensitive) == 0;
        QString col = quoteIdentifier(f.name) + ' ' + typeDeclaration(f);
        // SQLite takes AUTOINCREMENT only on a column declared INTEGER PRIMARY KEY, so a counter
        // that is the whole key gets this declaration in place of its own, without default or
        // other constraints. A counter in a key of several columns stays a plain INTEGER.
        if (isCounter && primaryKey.size() == 1 && primaryKey[0].compare(f.name, Qt::CaseInsensitive) == 0) {
            col = quoteIdentifier(f.name) + " INTEGER PRIMARY KEY AUTOINCREMENT";
            counterKey = true;
        } else {
            if (f.required)
                col += " NOT NULL";
            if (!isEmpty(f.defaultValue)) {
                const QVariant& d = f.defaultValue;
                // A string goes in as a quoted literal, a bool as 1 or 0 because QVariant would
                // write "true" or "false", and other types as their plain text: 5 gives DEFAULT 5.
                col += " DEFAULT " + (d.typeId() == QMetaType::QString ? quote(d.toString())
                                      : d.typeId() == QMetaType::Bool ? QString(d.toBool() ? "1" : "0")
                                                                      : d.toString());
            }
            // A null still passes this check, since SQLite refuses a row only when the condition
            // is false. Keeping nulls out is the work of NOT NULL.
            if (!f.allowZeroLength && fieldTypeIsText(f.type))
                col += QString(" CHECK (%1 <> '')").arg(quoteIdentifier(f.name));
        }
        columns << col;
    }
    // The counter's declaration already holds the primary key, and SQLite refuses a table with
    // two.
    if (!primaryKey.isEmpty() && !counterKey) {
        QStringList keys;
        for (const QString& k : primaryKey)
            keys << quoteIdentifier(k);
        columns << "CONSTRAINT PrimaryKey PRIMARY KEY (" + keys.join(", ") + ")";
    }
    execute("CREATE TABLE " + quoteIdentifier(name) + " (" + columns.join(", ") + ")");
}

namespace {

// Declaration of a computed column, from what the engine made of it in a scratch copy of the
// result: its affinity, or else the storage class of its first value.
// The one class that holds every value of a column: a text where texts and numbers mix (as the
// old engine made such a column), a real where whole and real numbers do; nulls do not count.
QString storageClassOf(QStringList classes)
{
    classes.removeAll("null");
    // Splitting an empty text leaves one empty entry, which is no storage class.
    classes.removeAll(QString());
    if (classes.contains("text") && classes.size() > 1)
        return "text";
    // Integers with reals give real, but a real beside a blob gives text.
    if (classes.contains("real"))
        return classes.size() == 1 || (classes.size() == 2 && classes.contains("integer")) ? "real" : "text";
    // What is left is normally a single class. With no values but nulls the list is empty and
    // value(0) gives an empty string, which computedDeclaration turns into a column without a
    // type.
    return classes.value(0);
}

// The affinity decides when it names a kind; otherwise the class of the stored values does. "INT"
// gives LONG whatever the rows hold, while "NUM" or an empty affinity with class "real" gives
// DOUBLE.
QString computedDeclaration(const QString& affinity, const QString& storageClass)
{
    const QString a = affinity.toUpper();
    const QString kind = a.contains("INT")                                        ? "integer"
                         : a.contains("REAL") || a.contains("FLOA") || a.contains("DOUB") ? "real"
                         : a.contains("TEXT") || a.contains("CHAR") || a.contains("CLOB") ? "text"
                                                                                          : storageClass;
    if (kind == "integer")
        return "LONG";
    if (kind == "real")
        return "DOUBLE";
    if (kind == "blob")
        return "LONGBINARY";
    if (kind == "text")
        return "TEXT(255) COLLATE NOCASE";
    return "COLLATE NOCASE";  // no rows to tell: values keep their own class
}

}  // namespace

QStringList Database::makeTable(const QString& name, const QString& select, const Params& params, CheckValues checks)
{
    return makeTable(name, select, params, checks, false);
}

// Unlike makeTable, which fails when the table exists, this drops the old one first, in the same
// transaction.
QStringList Database::replaceTable(const QString& name, const QString& select, const Params& params,
                                   CheckValues checks)
{
    return makeTable(name, select, params, checks, true);
}

// Reads the columns from the prepared select, finds types for the computed ones from a scratch
// copy, then creates the table and fills it. Answers the names of the computed columns.
QStringList Database::makeTable(const QString& name, const QString& select, const Params& params, CheckValues checks,
                                bool replace)
{
    struct Column {
        QString name;
        QString declaration;  // empty: computed, decided from the scratch copy
    };
    QList<Column> columns;
    {
        Stmt s(prepare(select));
        QSet<QString> used;
        for (int i = 0; i < sqlite3_column_count(s.get()); ++i) {
            // Repeated names get ":1", ":2"... as the engine's own make-table names them.
            QString column = QString::fromUtf8(sqlite3_column_name(s.get(), i));
            // Compared without case, as SQLite compares column names: ID, ID, id become ID, ID:1,
            // id:2. The names have to agree with those of the scratch table, because the query for
            // the storage classes below uses them there.
            for (int n = 1; used.contains(column.toUpper()); ++n)
                column = QString::fromUtf8(sqlite3_column_name(s.get(), i)) + ':' + QString::number(n);
            used.insert(column.toUpper());
            QString declaration;
            // An expression has no declared type, so its declaration stays empty and marks it as
            // computed. For a real column the declared type does not include the collation, which
            // is looked up and added: TEXT(40) becomes TEXT(40) COLLATE NOCASE. Without it the new
            // column would compare as BINARY, SQLite's default.
            if (const char* decl = sqlite3_column_decltype(s.get(), i)) {
                declaration = QString::fromUtf8(decl);
                const char* collation = nullptr;
                const char* table = sqlite3_column_table_name(s.get(), i);
                if (table && sqlite3_table_column_metadata(db_, sqlite3_column_database_name(s.get(), i), table,
                                                           sqlite3_column_origin_name(s.get(), i), nullptr,
                                                           &collation, nullptr, nullptr, nullptr) == SQLITE_OK &&
                    collation && qstricmp(collation, "BINARY") != 0)
                    declaration += " COLLATE " + QString::fromUtf8(collation);
            }
            columns.push_back({column, declaration});
        }
    }

    // An exception before the commit rolls everything back, so a table dropped for replacement
    // returns with its rows.
    Transaction t(*this);
    QStringList made;  // the computed columns
    const bool computed =
        std::any_of(columns.cbegin(), columns.cend(), [](const Column& c) { return c.declaration.isEmpty(); });
    // Schema-qualified, so execute() runs it as the engine's own make-table.
    const QString scratch = "temp.sys_creacion";
    // Computed columns need the rows at hand to find their types. A replacement needs them put
    // aside, since the select may read the very table about to be dropped.
    const bool staged = computed || replace;
    if (staged) {
        execute("DROP TABLE IF EXISTS " + scratch);
        execute("CREATE TABLE " + scratch + " AS " + select, params);
    }
    if (computed) {
        // The classes of each computed column's values, in one pass over the rows.
        QStringList classes;
        // One aggregate per computed column. Values 1, 2.5 and null give the classes integer, real
        // and null in some order, which end as real and so as DOUBLE.
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].declaration.isEmpty())
                classes << "group_concat(DISTINCT typeof(" + quoteIdentifier(columns[i].name) + "))";
        Recordset found = openRecordset("SELECT " + classes.join(", ") + " FROM " + scratch);
        // i counts all the columns and c just the computed ones: if columns 0 and 2 are computed,
        // their classes are in fields 0 and 1 of the result. The scratch table keeps the select's
        // order, so i is also its cid.
        for (int i = 0, c = 0; i < columns.size(); ++i) {
            if (!columns[i].declaration.isEmpty())
                continue;
            made << columns[i].name;
            const QString affinity =
                scalar("SELECT type FROM pragma_table_info('sys_creacion', 'temp') WHERE cid = ?", {i}).toString();
            columns[i].declaration = computedDeclaration(affinity, storageClassOf(toText(found.value(c++)).split(',')));
        }
    }
    QStringList definitions;
    for (const Column& c : columns)
        definitions << quoteIdentifier(c.name) + ' ' + c.declaration;
    // "schema.table", where schema is an attached database or "temp", makes the table there.
    QString target = quoteIdentifier(name);
    // A prefix that is no known schema belongs to the name: "Ventas.2020" stays one quoted
    // identifier unless a database "Ventas" is attached. The split is at the first dot.
    if (const qsizetype punto = name.indexOf('.'); punto > 0) {
        const QString schema = name.left(punto);
        if (schema.compare("temp", Qt::CaseInsensitive) == 0 ||
            !isEmpty(scalar("SELECT 1 FROM pragma_database_list WHERE name = ? COLLATE NOCASE", {schema})))
            target = quoteIdentifier(schema) + '.' + quoteIdentifier(name.mid(punto + 1));
    }
    if (replace)
        execute("DROP TABLE IF EXISTS " + target);
    execute("CREATE TABLE " + target + " (" + definitions.join(", ") + ")");
    const QString source = staged ? "SELECT * FROM " + scratch : select;
    // The parameters were already bound when the scratch copy was made; reading it back takes
    // none.
    const Params sourceParams = staged ? Params() : params;
    // The checked copy receives the bare table name, so a table made in another schema takes the
    // plain INSERT instead.
    if (checks == CheckValues::computed && target == quoteIdentifier(name)) {
        QStringList names;
        for (const Column& c : columns)
            names << c.name;
        copyCheckedRows(*this, name, names, source, made, sourceParams);
    } else {
        // Columns are matched by position, which holds because the definitions follow the select's
        // order.
        execute("INSERT INTO " + target + " " + source, sourceParams);
    }
    if (staged)
        execute("DROP TABLE " + scratch);
    t.commit();
    return made;
}

// Expects a bare type name, as in FieldDef: "TEXT" is text, "TEXT(50)" is not.
bool Database::fieldTypeIsText(const QString& type)
{
    const QString t = type.toUpper();
    return t == "TEXT" || t == "MEMO" || t == "CHAR" || t == "VARCHAR" || t == "LONGTEXT";
}

// Looks the table up first, so that a missing one raises TableNotFound with its name. Case is
// ignored here, as in SQLite's own DROP TABLE.
void Database::dropTable(const QString& name)
{
    if (isEmpty(scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {name})))
        throw DbError(err::TableNotFound,
                      QString(kTableNotFound).arg(name));
    execute("DROP TABLE " + quoteIdentifier(name));
}

void Database::addField(const QString& table, const FieldDef& field)
{
    QString col = quoteIdentifier(field.name) + ' ' + typeDeclaration(field);
    if (!isEmpty(field.defaultValue))
        col += " DEFAULT " + (field.defaultValue.typeId() == QMetaType::QString ? quote(field.defaultValue.toString())
                                                                               : field.defaultValue.toString());
    // SQLite refuses to add a NOT NULL column without a default, as existing rows would have no
    // value for it. A required field without a default is therefore added as nullable.
    if (field.required && !isEmpty(field.defaultValue))
        col += " NOT NULL";
    execute("ALTER TABLE " + quoteIdentifier(table) + " ADD COLUMN " + col);
}

// SQLite refuses to drop a column of the primary key or one that an index uses; such an index has
// to be dropped before.
void Database::dropField(const QString& table, const QString& field)
{
    execute("ALTER TABLE " + quoteIdentifier(table) + " DROP COLUMN " + quoteIdentifier(field));
}

// The order of the fields is the order of the index's columns, and a unique index cannot be made
// while rows repeat a key. Index names are shared by the whole database, not kept per table, which
// is why dropIndex and indexExists take no table.
void Database::createIndex(const QString& table, const QString& name, const QStringList& fields, bool unique)
{
    QStringList cols;
    for (const QString& f : fields)
        cols << quoteIdentifier(f);
    // The four texts go in one arg call, which replaces them in a single pass: a "%1" inside a
    // name is left as it is.
    execute(QString("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(unique ? "UNIQUE " : "", quoteIdentifier(name), quoteIdentifier(table), cols.join(", ")));
}

// An unknown name is an error from the engine; indexExists can be asked first.
void Database::dropIndex(const QString& name)
{
    execute("DROP INDEX " + quoteIdentifier(name));
}

bool Database::indexExists(const QString& name)
{
    return !isEmpty(scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE", {name}));
}

}  // namespace db
