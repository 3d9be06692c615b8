#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <sqlite3.h>
#include <utility>

namespace db {

// The page cache of a connection, in KiB: the pragma's "cache_size=-16384".
constexpr int kPageCacheKib = 16384;

// The engine's own open descriptors of a connection's main file (and of its journal when asked),
// found among the process's: none is opened to find them.
QList<int> engineDescriptors(sqlite3* db, bool journalToo);

// What a failed read or write of a file was, in Spanish, from the system's error number
// (errno): "el disco está lleno", ...; empty for an error without a description of ours.
QString systemErrorDescription(int systemError);

// The layer's own tables (sys_...) and SQLite's are never ordinary tables.
inline bool isSystemName(const QString& name)
{
    return name.startsWith("sys_", Qt::CaseInsensitive) || name.startsWith("sqlite_", Qt::CaseInsensitive);
}

// How the layer's column checks mark the errors they raise: "mark|number|table|column|row".
constexpr const char* kColumnCheckMark = "sys_chk|";
// The old engine's errors of a value that does not fit its column.
constexpr int kFieldTooSmall = 3163;
constexpr int kOverflow = 6;
constexpr int kTypeMismatch = 3464;

// The error of a value that does not fit its column (kFieldTooSmall, kOverflow, kTypeMismatch),
// naming the table, the column and the row (its key's values, as `row` gives them).
[[noreturn]] void refuseColumnValue(int number, const QString& table, const QString& column, const QString& row);
// The same from the text a check raised ("mark|number|table|column|row").
[[noreturn]] void refuseColumnValue(const QString& raised);

// The tables of the main database a statement writes: those named, or every one.
struct WrittenTables {
    QStringList names;
    bool every = false;
};
// Every write refuses a text longer than its column's size (3163), a whole number out of its
// column's range (6) and a value of another type in a number or date column (3464), whatever
// statement makes it: checks kept on the connection (temporary triggers) for every table
// written on it, brought up to date when the schema changes. Called before each statement that
// writes, with the tables it writes; forgotten when the connection closes.
void ensureColumnChecks(sqlite3* db, const WrittenTables& written);
void forgetColumnChecks(sqlite3* db);
// Drops the checks of a table (of every table when none is named) before it is altered: a
// check that names a column would stop its removal. The next write makes them again.
void dropColumnChecks(sqlite3* db, const QString& table = {});
// Between two operations (no transaction open): the checks of a connection that writes many
// tables (or every one) go, each tens of KB of schema the engine holds parsed; each table's
// next write makes its own again.
void releaseHeldColumnChecks(sqlite3* db);

// The conditions under which `value` (an SQL expression) does not fit a column of the declared
// type, each with the error it raises (kFieldTooSmall, kOverflow, kTypeMismatch); none for a
// type without checks.
struct BadValue {
    QString condition;
    int number = 0;
};
QList<BadValue> badColumnValues(const QString& declaredType, const QString& value);
// An SQL expression that names a row of the table by its key's values ("CLAVE = 'A', ID = 2"),
// by its first columns' when it has no key; `prefix` goes before each column ("NEW.", "").
QString rowDescription(sqlite3* db, const QString& table, const QString& prefix);

// Keeps the checks of one table off while it lives, for a bulk copy that checks its rows itself;
// they are back when it goes, whatever happened meanwhile.
class ColumnChecksOff {
public:
    ColumnChecksOff(sqlite3* db, const QString& table);
    ~ColumnChecksOff();
    ColumnChecksOff(const ColumnChecksOff&) = delete;
    ColumnChecksOff& operator=(const ColumnChecksOff&) = delete;

private:
    sqlite3* db_;
    QString restore_;  // the CREATE statements of the triggers dropped
};

// RAII over a prepared statement.
class Stmt {
public:
    explicit Stmt(sqlite3_stmt* s) : s_(s) {}
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return s_; }
    sqlite3_stmt* release() { return std::exchange(s_, nullptr); }

private:
    sqlite3_stmt* s_;
};

// A file's stamp (Database::fileStamp) from its path and the engine's change counter
// (bytes 24-27 of the header, bumped by every transaction that writes): device and inode,
// size, modification time and that counter. Empty when the file is gone.
QString stampText(const QString& path, const QByteArray& counter);

// A table name as written in SQL ("X", [X] or X) -> X.
inline QString unquoteIdentifier(const QString& name)
{
    if (name.size() >= 2 && ((name.startsWith('"') && name.endsWith('"')) || (name.startsWith('[') && name.endsWith(']'))))
        return name.mid(1, name.size() - 2).replace("\"\"", "\"");
    return name;
}

}  // namespace db
