#pragma once

#include <QString>
#include <sqlite3.h>

namespace db {

// The layer's own tables (sys_...) and SQLite's are never ordinary tables.
inline bool isSystemName(const QString& name)
{
    return name.startsWith("sys_", Qt::CaseInsensitive) || name.startsWith("sqlite_", Qt::CaseInsensitive);
}

// RAII over a prepared statement.
class Stmt {
public:
    explicit Stmt(sqlite3_stmt* s) : s_(s) {}
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return s_; }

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
