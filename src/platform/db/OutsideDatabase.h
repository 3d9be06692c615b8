#pragma once

#include "platform/db/Database.h"
#include "platform/db/OutsideRefusal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <thread>
#include <vector>

class QTemporaryDir;

namespace db {

// What a schema object of an outside file is.
enum class ObjectKind { Table, View, Trigger, Index, VirtualTable };

struct OutsideObject {
    QString name;
    ObjectKind kind;
};

struct OutsideColumn {
    QString name;
    QString type;  // as declared in the file
};

// A table a copy reads and the columns it names.
struct TableRead {
    QString table;
    QStringList columns;
};

// A column whose values are checked, with the type it is copied into: a declared type of
// the working schema ("TEXT(50) COLLATE NOCASE", "MEMO", "SHORT", "LONG", "BYTE", "BIT",
// "DOUBLE", "SINGLE", "CURRENCY", "DATETIME", "INTEGER"; none: any value, texts valid).
struct ValueCheck {
    // Which characters a text of the column may hold: any, or only those a person types
    // (TypedCharacters.h) on one line, or on several (free text: observations and the like).
    enum class Characters { any, oneLine, lines };

    QString column;
    QString type;
    bool required = false;  // a Null is refused as a missing value
    Characters characters = Characters::any;
};

// A table whose values are checked, as checkValues() takes them.
struct TableChecks {
    QString table;
    QList<ValueCheck> checks;
    QStringList key = {};
    // The rows the table holds, when its writer knows them (0: unknown): a large table of a file
    // the program made is checked in parts, by ranges of row numbers, on several threads at once.
    qint64 rows = 0;
};

// The checks of checkValues() over several tables of one database file, made on connections of
// their own (read-only, trusting nothing of the file) in a few threads while the caller goes on.
// Nothing may write the tables until await() has answered. await() refuses as the first table
// of the list holding a value that does not fit would refuse alone, every time it is asked:
// a table of an outside file as OutsideDatabase::checkValues does (its file named by `shown`),
// a table of a file the program made as db::checkValues does.
class ValueChecksAside {
public:
    enum class Source { outside, program };
    ValueChecksAside(const QString& file, const QList<TableChecks>& tables, Source source, const QString& shown = {});
    // Waits for the checks still running.
    ~ValueChecksAside();
    ValueChecksAside(const ValueChecksAside&) = delete;
    ValueChecksAside& operator=(const ValueChecksAside&) = delete;

    void await();

private:
    // One scan: a whole table, or one of the `of` ranges of row numbers of one.
    struct Part {
        int table = 0;
        int index = 0;
        int of = 1;
    };
    void run();
    void join();

    QString file_;
    QString shown_;
    QList<TableChecks> tables_;
    Source source_;
    std::vector<Part> parts_;  // by table, in order, and by row numbers within one
    std::vector<std::exception_ptr> refusals_;  // by part
    std::atomic<int> next_{0};
    std::atomic<int> firstRefused_;  // no part after it needs checking
    std::vector<std::thread> threads_;
};

// A database file that comes from outside, read on its own connection and trusted in
// nothing: read-only, defensive, its triggers and views never run, its schema may call no
// function, and its soundness is checked before anything else is read.
//
// A file in WAL mode, or with a journal or log left beside it, is first copied (with that
// journal or log) into a private folder and settled there into a plain single file; the
// copy is what is read and what readPath() gives to attach. Nothing is ever created in the
// file's own folder. The private folder goes inside `copyFolder` (the caller's own, which
// it clears after a crash), or in the system's temporary folder when none is given.
class OutsideDatabase {
public:
    // When the soundness of the file is checked: before open() returns, or on a connection of
    // its own in another thread while this one reads, until awaitCheck().
    enum class Check { First, Aside };

    // Refuses with OutsideFileError: NotFound, NotADatabase, Damaged (Check::First).
    static std::unique_ptr<OutsideDatabase> open(const QString& path, const QString& copyFolder = {},
                                                 Check check = Check::First);
    // Waits for the check of a file opened with Check::Aside and refuses as open() does when
    // it failed, every time it is asked. A reader keeps nothing of such a file before this
    // passed. Nothing to wait for after Check::First.
    void awaitCheck();
    // Waits for a check still running.
    ~OutsideDatabase();
    OutsideDatabase(const OutsideDatabase&) = delete;
    OutsideDatabase& operator=(const OutsideDatabase&) = delete;

    const QString& path() const { return path_; }
    // The file actually read: path() or its private copy.
    const QString& readPath() const { return readPath_; }
    bool isCopy() const { return readPath_ != path_; }

    // Schema objects, the engine's own left out.
    QList<OutsideObject> objects();
    // A table's columns in order; empty when there is no such table (views give none).
    QList<OutsideColumn> columns(const QString& table);

    // Refuses a file holding a trigger, or where a table read is missing, a view, a
    // virtual table or lacks a column read. Names compare without regard to case.
    void checkLayout(const QList<TableRead>& reads);

    // Refuses the first value of `table` that does not fit its column's type: a required value
    // missing, a date that does not exist, a number outside its type, a text longer than its
    // size, not valid UTF-8 or holding a character its check does not let through. One query
    // for the table; `key` columns name the row in the message.
    void checkValues(const QString& table, const QList<ValueCheck>& checks, const QStringList& key = {});

    // The first column of the first row, Empty when there is none (positional parameters).
    QVariant scalar(const QString& sql, const Params& params = {});

private:
    OutsideDatabase() = default;
    void openConnection(const QString& file, bool writable);
    void settleCopy(const QString& copyFolder);
    void quickCheck();
    sqlite3_stmt* prepare(const QString& sql);
    [[noreturn]] void failRead();

    // What the engine's quick check answered.
    struct CheckOutcome {
        int code = 0;  // the engine's result code when the check could not run to its end
        QString message;
        QStringList problems = {QStringLiteral("ok")};
    };
    static CheckOutcome runQuickCheck(sqlite3* db);
    static CheckOutcome quickCheckOnOwnConnection(const QString& file);
    void refuseIfUnsound(const CheckOutcome& outcome) const;

    sqlite3* db_ = nullptr;
    QString path_;
    QString readPath_;
    std::unique_ptr<QTemporaryDir> privateDir_;
    std::future<CheckOutcome> check_;  // a check running aside
    CheckOutcome checked_;
};

// The same check on a table of a database of the program (`schema`: "main" or one attached),
// before it goes out as a file: the refusal names table, column and row. `rows` (an SQL
// condition) limits the rows checked; `place` follows the table's name in the refusal.
void checkValues(Database& db, const QString& schema, const QString& table, const QList<ValueCheck>& checks,
                 const QStringList& key = {}, const QString& rows = {}, const QString& place = {});

// The declared types of a working table's columns (all, or those named), ready for
// checkValues().
QList<ValueCheck> declaredTypes(Database& working, const QString& table, const QStringList& columns = {});

}  // namespace db
