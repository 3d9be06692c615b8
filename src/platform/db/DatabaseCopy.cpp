#include "platform/db/DatabaseCopy.h"

#include "platform/db/DatabaseInternal.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <functional>
#include <thread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

[[noreturn]] void copyFailed(const QString& path, const QString& cause)
{
    throw DbError(err::DiskError, QString("No se pudo copiar la base de datos en '%1': %2").arg(path, cause));
}

QString systemCause()
{
    const int numero = errno;
    const QString ours = systemErrorDescription(numero);
    return ours.isEmpty() ? QString::fromLocal8Bit(std::strerror(numero)) : ours;
}

// Copies every page of `from` into `to` (both "main") in one step of the engine's backup.
int copyPages(sqlite3* to, sqlite3* from)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return sqlite3_extended_errcode(to);
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    return step != SQLITE_DONE ? (step == SQLITE_OK ? SQLITE_ERROR : step) : finish;
}

// A connection of its own on another file than the open database's.
sqlite3* openConnection(const QString& path, int flags)
{
    sqlite3* other = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &other,
                                   flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString cause = QString::fromUtf8(other ? sqlite3_errmsg(other) : sqlite3_errstr(rc));
        sqlite3_close_v2(other);
        copyFailed(path, cause);
    }
    sqlite3_extended_result_codes(other, 1);
    return other;
}

sqlite3* openHandle(Database& db)
{
    if (!db.handle())
        throw DbError(err::InvalidOperation, kDatabaseNotOpen);
    return db.handle();
}

}  // namespace

QString openFileStamp(Database& db)
{
    sqlite3_file* file = nullptr;
    if (!db.handle() || sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return {};
    char counter[4];
    if (file->pMethods->xRead(file, counter, 4, 24) != SQLITE_OK)
        return {};
    return stampText(db.path(), QByteArray(counter, 4));
}

namespace {

// A new file that a copy of the database is written into: owner-only before any byte of the
// school goes in, and removed unless the copy is finished.
class NewCopy {
public:
    explicit NewCopy(const QString& path) : path_(path), name_(QFile::encodeName(path))
    {
        const int created = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (created < 0)
            copyFailed(path_, systemCause());
        if (::close(created) != 0) {
            const QString cause = systemCause();
            ::unlink(name_.constData());
            copyFailed(path_, cause);
        }
    }
    ~NewCopy()
    {
        if (!done_)
            ::unlink(name_.constData());
    }
    NewCopy(const NewCopy&) = delete;
    NewCopy& operator=(const NewCopy&) = delete;

    // Written to disk, and as long as the database is; its size.
    qint64 sync()
    {
        const int fd = ::open(name_.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            copyFailed(path_, systemCause());
        struct stat info {};
        const bool synced = ::fsync(fd) == 0 && ::fstat(fd, &info) == 0;
        const QString syncCause = systemCause();
        if (::close(fd) != 0 || !synced)
            copyFailed(path_, synced ? systemCause() : syncCause);
        return qint64(info.st_size);
    }
    // Written to disk while `meanwhile` runs on this thread (it may read the file through a
    // connection of its own, closed by its end: the descriptor synced here outlives it, so its
    // closing drops none of that connection's locks); its size.
    qint64 syncWhile(const std::function<void()>& meanwhile)
    {
        const int fd = ::open(name_.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            copyFailed(path_, systemCause());
        bool synced = false;
        int syncErrno = 0;
        std::thread syncing([&] {
            synced = ::fsync(fd) == 0;
            syncErrno = errno;
        });
        try {
            meanwhile();
        } catch (...) {
            syncing.join();
            ::close(fd);
            throw;
        }
        syncing.join();
        struct stat info {};
        const bool stated = ::fstat(fd, &info) == 0;
        const QString statCause = systemCause();
        if (::close(fd) != 0 || !synced || !stated) {
            if (!synced)
                errno = syncErrno;
            copyFailed(path_, !synced ? systemCause() : !stated ? statCause : systemCause());
        }
        return qint64(info.st_size);
    }
    void finish() { done_ = true; }

private:
    QString path_;
    QByteArray name_;
    bool done_ = false;
};

}  // namespace

namespace {

// Writes `amount` bytes of `data` to `out` at its current end; false when a write fails. A write
// the file system refuses unbuffered is made again through the page cache.
bool writeAll(int out, const char* data, qint64 amount)
{
    for (qint64 written = 0; written < amount;) {
        const ssize_t n = ::write(out, data + written, size_t(amount - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EINVAL && (::fcntl(out, F_GETFL) & O_DIRECT)) {
            if (::fcntl(out, F_SETFL, ::fcntl(out, F_GETFL) & ~O_DIRECT) != 0)
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// The bytes of the open database's file, read through its connection's own file in pieces of
// 1 MB and written to the new file `path` as they come, past the page cache: the copy is written
// to disk anyway, and copying it into the cache first cost as much as reading it.
bool copyFileImage(sqlite3* source, const QString& path, qint64 bytes)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(source, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    const QByteArray name = QFile::encodeName(path);
    int out = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_DIRECT);
    if (out < 0 && errno == EINVAL)
        out = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (out < 0)
        return false;
    constexpr qint64 kPiece = 1 << 20;
    constexpr qint64 kAlignment = 4096;
    std::unique_ptr<char, decltype(&std::free)> buffer(static_cast<char*>(std::aligned_alloc(kAlignment, kPiece)),
                                                       &std::free);
    bool copied = buffer != nullptr;
    for (qint64 offset = 0; copied && offset < bytes;) {
        const qint64 amount = std::min(kPiece, bytes - offset);
        copied = file->pMethods->xRead(file, buffer.get(), int(amount), offset) == SQLITE_OK;
        // Only whole blocks go past the cache; a last piece of a file of small pages goes through it.
        if (copied && amount % kAlignment != 0 && (::fcntl(out, F_GETFL) & O_DIRECT))
            copied = ::fcntl(out, F_SETFL, ::fcntl(out, F_GETFL) & ~O_DIRECT) == 0;
        copied = copied && writeAll(out, buffer.get(), amount);
        offset += amount;
    }
    return ::close(out) == 0 && copied;
}

}  // namespace

void copyDatabaseTo(Database& db, const QString& path)
{
    sqlite3* source = openHandle(db);
    if (db.transactionDepth() > 0)
        throw DbError(err::InvalidOperation, "No se puede copiar la base de datos durante una transacción.");
    NewCopy file(path);
    // A read transaction holds the file as it was last committed while its bytes are copied: with
    // a rollback journal every committed page is in the file itself.
    if (sqlite3_exec(source, "BEGIN; SELECT count(*) FROM main.sqlite_master;", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        const QString cause = QString::fromUtf8(sqlite3_errmsg(source));
        sqlite3_exec(source, "ROLLBACK", nullptr, nullptr, nullptr);
        copyFailed(path, cause);
    }
    const qint64 expected =
        db.scalar("PRAGMA page_count").toLongLong() * db.scalar("PRAGMA page_size").toLongLong();
    const bool rollbackJournal = db.scalar("PRAGMA journal_mode").toString().compare("wal", Qt::CaseInsensitive) != 0;
    int rc = SQLITE_OK;
    QString cause;
    if (rollbackJournal && !copyFileImage(source, path, expected)) {
        rc = SQLITE_IOERR;
        cause = systemCause();
    }
    sqlite3_exec(source, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        copyFailed(path, cause);
    if (!rollbackJournal) {
        // The committed pages may still be in the log: the engine's backup reads them.
        sqlite3* copy = openConnection(path, SQLITE_OPEN_READWRITE);
        // The copy has no journal: an unfinished copy is thrown away, never used.
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = copyPages(copy, source);
        cause = QString::fromUtf8(sqlite3_errmsg(copy));
        const int closed = sqlite3_close(copy);
        if (rc != SQLITE_OK)
            copyFailed(path, cause);
        if (closed != SQLITE_OK)
            copyFailed(path, QString::fromUtf8(sqlite3_errstr(closed)));
    }

    const qint64 size = file.sync();
    if (size != expected)
        copyFailed(path, QString("la copia tiene %1 bytes de %2.").arg(size).arg(expected));
    file.finish();
}

QStringList compactDatabaseTo(Database& db, const QString& path)
{
    NewCopy file(path);
    sqlite3* source = openHandle(db);
    // The new file is written to disk once, below, while its check reads it: the engine does not
    // wait for the disk while it writes it (the copy takes the main file's setting).
    int level = -1;
    if (sqlite3_stmt* s = nullptr; sqlite3_prepare_v2(source, "PRAGMA main.synchronous", -1, &s, nullptr) == SQLITE_OK) {
        if (sqlite3_step(s) == SQLITE_ROW)
            level = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    const auto setLevel = [source](int value) {
        const QByteArray pragma = "PRAGMA main.synchronous=" + QByteArray::number(value);
        return sqlite3_exec(source, pragma.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    const bool lowered = level > 0 && setLevel(0);
    try {
        db.compact(path);
    } catch (...) {
        if (lowered)
            setLevel(level);
        throw;
    }
    if (lowered && !setLevel(level))
        copyFailed(path, QString::fromUtf8(sqlite3_errmsg(source)));
    // The check reads the pages from the system's cache meanwhile; the file counts only once
    // both have ended well.
    QStringList problems;
    file.syncWhile([&] { problems = checkDatabaseFile(path); });
    file.finish();
    return problems;
}

QStringList checkDatabaseFile(const QString& path)
{
    sqlite3* other = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &other,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    QStringList problems;
    sqlite3_stmt* check = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(other, "PRAGMA quick_check", -1, &check, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        if (line != "ok")
            problems << line;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE)
        problems << QString::fromUtf8(other ? sqlite3_errmsg(other) : sqlite3_errstr(rc));
    sqlite3_finalize(check);
    sqlite3_close_v2(other);
    return problems;
}

void copyDatabaseFrom(Database& db, const QString& path)
{
    sqlite3* target = openHandle(db);
    if (db.transactionDepth() > 0)
        throw DbError(err::InvalidOperation, "No se puede reemplazar la base de datos durante una transacción.");
    if (!QFileInfo(path).isFile())
        throw DbError(err::FileNotFound, QString("No se encuentra el archivo '%1'.").arg(path));
    sqlite3* source = openConnection(path, SQLITE_OPEN_READONLY);
    const int rc = copyPages(target, source);
    db.noteOutsideWrite();
    const QString cause = QString::fromUtf8(sqlite3_errmsg(target));
    sqlite3_close(source);
    // The engine bumps the schema's version, so the layer reads the tables afresh.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DbError(err::Locked, "No se pudo actualizar: la base de datos está bloqueada por otro proceso.");
    if (rc != SQLITE_OK)
        throw DbError(err::DiskError, QString("No se pudo reponer la base de datos desde '%1': %2").arg(path, cause));
}

}  // namespace db
