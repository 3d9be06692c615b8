#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class QObject;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Bound values of a statement: positional (?) or named (:name).
struct Params {
    QVariantList positional;
    QVariantMap named;
    Params() = default;
    Params(std::initializer_list<QVariant> values) : positional(values) {}
    Params(const QVariantList& values) : positional(values) {}
    Params(const QVariantMap& values) : named(values) {}
};

// One column of a table definition, typed with the old engine's type words
// ("TEXT", "MEMO", "SHORT", "LONG", "BYTE", "BIT", "DATETIME", "DOUBLE", "SINGLE",
// "CURRENCY", "COUNTER").
struct FieldDef {
    FieldDef(const QString& name, const QString& type, int size = 0, bool required = false,
             bool allowZeroLength = true, const QVariant& defaultValue = {})
        : name(name), type(type), size(size), required(required), allowZeroLength(allowZeroLength),
          defaultValue(defaultValue) {}
    QString name;
    QString type;
    int size = 0;               // TEXT width
    bool required = false;      // NOT NULL
    bool allowZeroLength = true;
    QVariant defaultValue;      // Empty: no default
};

// Old engine type numbers, as the table definitions report them.
namespace dao {
constexpr int Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6, Double = 7,
              Date = 8, Binary = 9, Text = 10, LongBinary = 11, Memo = 12;
}

// The one open database file. Owns the sqlite3 connection; everything else hangs off it.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file for exclusive use. The connect string carries the password
    // (";uid=admin;PWD=..."). Missing file: 3024 (nothing created); file or folder not
    // writable: 3027; not a database of ours: 3343; held by another process: 3356; wrong
    // password: 3031; damaged: 3049. The file is only read until it passes these checks;
    // then it is locked and made readable and writable by its owner only.
    // `checkedStamp`: the file's stamp (fileStamp) when it last passed the integrity check
    // or was last closed by this program; when the file still has it, the check is skipped.
    static std::unique_ptr<Database> open(const QString& path, const QString& connect, bool exclusive = true,
                                          const QString& checkedStamp = {});
    // What identifies the file as it is now: device and inode, size, modification time and
    // the engine's change counter. Empty when the file cannot be read.
    static QString fileStamp(const QString& path);
    // Opens an existing file for reading only, shared with other readers; nothing is written
    // to it. Same checks and errors as open().
    static std::unique_ptr<Database> openReadOnly(const QString& path, const QString& connect);
    // Attaches another database file for reading only under `schema` (outside a transaction);
    // its path goes in bound.
    void attachReadOnly(const QString& path, const QString& schema);
    void detach(const QString& schema);
    // Makes a new database file protected by the password, readable and writable by its
    // owner only; fails with 3010 when it exists. A scratch file, which its maker deletes unless
    // its work completes, is written without waiting for the disk, from its first commit on.
    enum class Durability { durable, scratch };
    static std::unique_ptr<Database> create(const QString& path, const QString& password,
                                            Durability durability = Durability::durable);
    // Reads the password out of a connect string (PWD=..., case-insensitive key).
    static QString passwordOf(const QString& connect);

    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    // Differs from every earlier answer whenever the file's rows may have changed through this
    // connection since (rows written, a transaction committed or rolled back, to a savepoint
    // too, pages copied in), and between any two connections: a result read under one answer
    // holds while the answer stays the same.
    quint64 contentVersion() const;
    // Pages were copied into the file other than through statements.
    void noteOutsideWrite() { ++versionSteps_; }

    // Runs one or more statements; fails on any error. Parameters bind to the first
    // statement only.
    void execute(const QString& sql, const Params& params = {});
    // Writes the pages the open transaction changed to the file now, leaving them in the cache as
    // unchanged ones: a long fill done in steps keeps room in the cache for the pages it reads.
    void writeChangedPages();
    // Has the system start writing to disk, without waiting, what the engine already wrote to
    // the file and its journal: a long transaction's commit then waits for less. Through the
    // engine's own descriptors of them (none is opened); nothing where the system cannot.
    void startWriteback() const;
    // Rows changed by the last statement.
    int rowsAffected() const;
    qint64 lastInsertId() const;

    // A record set on a table name (editable, with seek on the primary key) or on SQL text.
    Recordset openRecordset(const QString& source, const Params& params = {});
    // The first column of the first row, Empty when there is none.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Runs a SELECT and hands each row to `each` as it is read: one row is held at a time.
    void forEachRow(const QString& sql, const Params& params, const std::function<void(const QVector<QVariant>&)>& each);
    // The same, with each plain text as the engine's UTF-8 bytes (valid until the next row) instead of
    // a QString: for writers that want the bytes.
    struct Cell {
        QVariant value;  // as forEachRow gives it, but for a plain text
        QByteArrayView utf8;
        bool isText = false;
    };
    void forEachRow(const QString& sql, const Params& params, const std::function<void(const QVector<Cell>&)>& each);

    // Table definitions. Only ordinary tables count: not the layer's own, not views.
    bool tableExists(const QString& name);  // exact, case-sensitive
    QStringList tableNames();
    QStringList fieldNames(const QString& table);  // empty when there is no such table or view
    // Names of the columns an SQL text would return (nothing is run).
    QStringList resultColumns(const QString& sql);
    QStringList primaryKey(const QString& table);  // columns of "PrimaryKey", in order
    int fieldType(const QString& table, const QString& field);  // dao number, 0 when missing
    void createTable(const QString& name, const QList<FieldDef>& fields, const QStringList& primaryKey = {});
    // A make-table: the table `name` (which must not exist) with the columns of the query's
    // result, each declared with the type and collation of its source column, then filled
    // from the query. A column computed by an expression takes the type of its values.
    // execute() runs every "CREATE TABLE x AS SELECT ..." through here.
    // With CheckValues::computed the caller vouches that every column read straight from a table
    // holds that table's checked values: only the computed columns are checked, in one pass over
    // the rows (copyCheckedRows), and a value that does not fit still refuses the whole table.
    // Answers the computed columns.
    enum class CheckValues { everyColumn, computed };
    QStringList makeTable(const QString& name, const QString& select, const Params& params = {},
                   CheckValues checks = CheckValues::everyColumn);
    // The same make-table in place of the table `name` when it exists: the rows are made in the
    // scratch table first and only then is the old table dropped. Inside a transaction the old
    // table's freed pages and the new table's pages stay in the page cache until the commit:
    // made first, they would crowd out the pages a large query reads.
    QStringList replaceTable(const QString& name, const QString& select, const Params& params = {},
                   CheckValues checks = CheckValues::everyColumn);
    void dropTable(const QString& name);
    void addField(const QString& table, const FieldDef& field);
    void dropField(const QString& table, const QString& field);
    void createIndex(const QString& table, const QString& name, const QStringList& fields, bool unique = false);
    // Changes a table's key or its columns' properties (required, default, zero-length text)
    // by rebuilding it: a new table with the changed definition takes the rows, the indexes
    // and the name of the old one. `changes` edits the current definition, read from the file;
    // a missing key in `primaryKey` keeps the table's own.
    void rebuildTable(const QString& table, const std::function<void(QList<FieldDef>&)>& changes,
                      const QStringList& primaryKey = {});
    void dropIndex(const QString& name);
    bool indexExists(const QString& name);

    // Stored queries, names matched without regard to case. A parameterless SELECT is
    // kept as a view as well, so other tools see it.
    void createQueryDef(const QString& name, const QString& sql);
    // Whether the SQL text compiles against the database as it is now (error text if not).
    bool compiles(const QString& sql, QString* error = nullptr);
    bool queryDefExists(const QString& name);
    QString queryDefSql(const QString& name);  // 3265 when missing
    QStringList queryDefNames();
    void deleteQueryDef(const QString& name);
    void runQueryDef(const QString& name, const QVariantMap& params = {});
    Recordset openQueryDef(const QString& name, const QVariantMap& params = {});

    // Database properties; a missing one reads as Empty, writing it fails with 3270.
    QVariant property(const QString& name);
    bool propertyExists(const QString& name);
    void setProperty(const QString& name, const QVariant& value);
    void createProperty(const QString& name, const QVariant& value);
    void deleteProperty(const QString& name);

    // Transactions on the one connection; a begin inside another nests as a savepoint.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const { return depth_; }

    // Problems found by the engine's integrity check (the quick one skips the indexes'
    // contents); empty when sound.
    QStringList integrityCheck(bool quick = false);
    // The quick check on a thread of its own, so that the window in front answers meanwhile. The
    // connection is the check's until it ends: a statement given to the database before then
    // waits for it, and closing stops it. `ended` then runs for `receiver`, on its thread.
    void startBackgroundCheck(QObject* receiver, const std::function<void()>& ended);
    // Started and its finding not yet taken by requireSound.
    bool backgroundCheckStarted() const { return check_ != nullptr; }
    // The quick check as the opening runs it: 3049 when the file is damaged. A check started in
    // the background is waited for and its finding taken instead.
    void requireSound();
    // Rewrites the file compactly in place (the file stays what it was on failure); with
    // `into`, writes the compacted database into that empty or missing file instead.
    void compact(const QString& into = QString());

private:
    Database() = default;
    QStringList makeTable(const QString& name, const QString& select, const Params& params, CheckValues checks,
                          bool replace);
    void openHandle(const QString& path, int flags);
    void configure(bool exclusive);
    void ensureSystemTables();
    void checkPassword(const QString& password);
    void acceptFile(const QString& password, bool checkIntegrity = true);
    void setPassword(const QString& password);
    sqlite3_stmt* prepare(const QString& sql, const char** tail = nullptr);
    // Lets a check running in the background end first: the connection serves one thread at a time.
    void awaitCheck()
    {
        if (check_)
            joinBackgroundCheck();
    }
    void joinBackgroundCheck();
    QStringList takeBackgroundCheck();
    void bind(sqlite3_stmt* stmt, const Params& params);
    [[noreturn]] void fail(int rc, const QString& context = {}) const;
    // systemError: the operating system's error number behind a failed read or write, 0 when unknown.
    [[noreturn]] static void failWith(int extendedCode, const QString& message, const QString& context = {},
                                      int systemError = 0);
    static bool fieldTypeIsText(const QString& type);

    sqlite3* db_ = nullptr;
    QString path_;
    quint64 serial_ = 0;        // which connection this is, of all the process opened
    quint64 versionSteps_ = 0;  // commits, rollbacks and copies in so far
    int depth_ = 0;
    QHash<QString, QStringList> fieldCache_;
    qint64 fieldCacheSchema_ = -1;
    struct BackgroundCheck;
    std::unique_ptr<BackgroundCheck> check_;

    friend class Recordset;
    friend class Statement;
};

// Whether the running user may write a path (the system's access()); tests give their own.
using WriteAccess = std::function<bool(const QString& path)>;
bool systemWriteAccess(const QString& path);
// Why the database file cannot be written, in the words the user sees, or "" when it can:
// the file itself, or its folder, where the engine writes its journal.
QString writeProblem(const QString& path, const WriteAccess& canWrite = systemWriteAccess);
// Makes a database file readable and writable by its owner only (mode 0600).
void restrictToOwner(const QString& path);

// The page caches of the open databases: the memory they hold, in bytes, and giving it back.
// A page no running statement holds is let go; it is read again from the system's file cache
// when a later statement needs it. For the waits between two operations.
qint64 cachedPageBytes();
void releaseCachedPages();
// The column checks of the open databases that write many tables: tens of MB of schema the
// engine holds parsed after a day's operations. Let go between two operations (each table's
// next write makes its own again).
void releaseHeldColumnChecks();

// Rolls back unless committed: the one way system code runs a multi-step change.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.beginTransaction(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace db
