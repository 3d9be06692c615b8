#include "platform/db/Database.h"

#include "platform/db/DatabaseInternal.h"
#include "platform/db/MdbConverter.h"
#include "platform/db/OutsideRefusal.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"
#include "platform/shell/OwnerOnly.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QFileInfo>
#include <QUrl>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <climits>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace db {

namespace {

// The layer's own tables: properties, stored queries and the password verifier.
constexpr const char* kSystemTables =
    "CREATE TABLE IF NOT EXISTS sys_propiedades (nombre TEXT PRIMARY KEY COLLATE NOCASE, valor);"
    "CREATE TABLE IF NOT EXISTS sys_consultas (nombre TEXT PRIMARY KEY COLLATE NOCASE, sql TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sys_seguridad (id INTEGER PRIMARY KEY CHECK (id = 1), verificador TEXT NOT NULL);";



// Prepared statements kept by their text for each connection: a statement run again and again
// (a loop over a school's students) is parsed once, with the column checks it fires. One is taken
// out while it runs, so the same text run from within it is prepared afresh.
struct KeptStatement {
    sqlite3_stmt* stmt = nullptr;
    bool writes = false;   // writes rows: the column checks must be in place before it runs
    WrittenTables tables;  // the tables it writes
};
constexpr int kKeptPerConnection = 64;

QHash<sqlite3*, QHash<QString, KeptStatement>>& keptStatements()
{
    // Never destroyed, like the column checks' record: a database open at exit closes after it.
    static auto* kept = new QHash<sqlite3*, QHash<QString, KeptStatement>>;
    return *kept;
}

KeptStatement takeKept(sqlite3* db, const QString& sql)
{
    const auto connection = keptStatements().find(db);
    return connection == keptStatements().end() ? KeptStatement{} : connection->take(sql);
}

// After a run that ended well: reset and kept for the next run of the same text.
void keep(sqlite3* db, const QString& sql, KeptStatement kept)
{
    sqlite3_reset(kept.stmt);
    sqlite3_clear_bindings(kept.stmt);
    QHash<QString, KeptStatement>& connection = keptStatements()[db];
    if (connection.size() >= kKeptPerConnection) {
        for (const KeptStatement& old : connection)
            sqlite3_finalize(old.stmt);
        connection.clear();
    }
    if (const KeptStatement previous = connection.take(sql); previous.stmt)
        sqlite3_finalize(previous.stmt);
    connection.insert(sql, kept);
}

// The connections open now, for giving back their page caches while the program waits.
QSet<sqlite3*>& openConnections()
{
    static auto* open = new QSet<sqlite3*>;
    return *open;
}

void forgetKeptStatements(sqlite3* db)
{
    for (const KeptStatement& kept : keptStatements().take(db))
        sqlite3_finalize(kept.stmt);
}

QString columnText(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// A value read from the engine, typed by the column's declared type where it has one. A plain
// text is returned as a QString, or left unread with `*plainText` set when it is given.
QVariant readValue(sqlite3_stmt* s, int i, bool* plainText = nullptr)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
        return nullValue();
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(s, i);
        const char* decl = sqlite3_column_decltype(s, i);
        if (decl && (qstrnicmp(decl, "BIT", 3) == 0 || qstrnicmp(decl, "BOOL", 4) == 0))
            return QVariant(v != 0);
        if (v >= INT_MIN && v <= INT_MAX)
            return QVariant(int(v));
        return QVariant(v);
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    default: {
        const char* decl = sqlite3_column_decltype(s, i);
        if (decl && (qstrnicmp(decl, "DATE", 4) == 0)) {
            const QString text = columnText(s, i);
            if (text.size() == 10) {
                const QDate d = QDate::fromString(text, Qt::ISODate);
                if (d.isValid())
                    return d;
            } else {
                const QDateTime dt = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
                if (dt.isValid())
                    return dt;
            }
            if (!plainText)
                return text;
        }
        if (plainText) {
            *plainText = true;
            return {};
        }
        return columnText(s, i);
    }
    }
}

int bindValue(sqlite3_stmt* s, int index, const QVariant& v)
{
    if (v.isNull())
        return sqlite3_bind_null(s, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(s, index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, index, v.toDouble());
    case QMetaType::QDate: {
        const QByteArray t = isoDate(v.toDate()).toUtf8();
        return sqlite3_bind_text(s, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
        return sqlite3_bind_text(s, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(s, index, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(s, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

// "INSERT INTO" -> "INSERT OR IGNORE INTO", "UPDATE t" -> "UPDATE OR IGNORE t".
QString lenientForm(const QString& sql)
{
    static const QRegularExpression re(R"(^((?:\s|--[^\n]*\n)*)(INSERT|UPDATE)(\s+)(?!OR\b))",
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    return out.replace(re, "\\1\\2 OR IGNORE\\3");
}

// The file starts with the engine's 16-byte signature: anything else (an empty file, a
// text) is refused before the engine may take it for a new, empty database.
bool hasDatabaseHeader(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

// A file that is no database of this program: one of the earlier versions' engine is named
// as such, since Zelmo5 converts it when it is one of this program's.
[[noreturn]] void refuseForeignFile(const QString& path)
{
    throw DbError(err::UnrecognizedFormat, isOldEngineFile(path) ? kOldEngineFile : kNotProgramDatabase);
}

}  // namespace

Database::~Database()
{
    close();
}

void Database::close()
{
    if (check_) {
        // Stopped, the check found nothing: the file counts as unchecked.
        sqlite3_interrupt(db_);
        joinBackgroundCheck();
        check_.reset();
    }
    if (db_) {
        forgetKeptStatements(db_);
        forgetColumnChecks(db_);
        openConnections().remove(db_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    depth_ = 0;
    fieldCache_.clear();
    fieldCacheSchema_ = -1;
}

void refuseColumnValue(int number, const QString& table, const QString& column, const QString& row)
{
    QString description;
    switch (number) {
    case kOverflow:
        description = "Desbordamiento.";
        break;
    case kTypeMismatch:
        description = "No coinciden los tipos de datos en la expresión de criterios.";
        break;
    default:
        number = kFieldTooSmall;
        description = "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. "
                      "Intente insertar o pegar menos datos.";
        break;
    }
    description += QString(" Tabla «%1», campo «%2»").arg(table, column);
    // The row's values may come from an outside file.
    if (!row.isEmpty())
        description += ", fila " + shownValue(row, 4 * kShownCharacters);
    throw DbError(number, description + '.');
}

void refuseColumnValue(const QString& raised)
{
    const QString marked = raised.mid(int(qstrlen(kColumnCheckMark)));
    refuseColumnValue(marked.section('|', 0, 0).toInt(), marked.section('|', 1, 1), marked.section('|', 2, 2),
                      marked.section('|', 3));
}

QString systemErrorDescription(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return "el disco está lleno";
    case EROFS:
        return "el disco es de sólo lectura";
    case EACCES:
    case EPERM:
        return "no hay permiso para escribir en el disco";
    case EIO:
        return "el disco no se pudo leer o escribir";
    default:
        return {};
    }
}

namespace {

// A failed read or write of the files, said by what the system reported, in place of the
// engine's English.
QString diskErrorDescription(int primary, int systemError)
{
    const QString cause = systemErrorDescription(primary == SQLITE_FULL ? ENOSPC : systemError);
    if (!cause.isEmpty() && systemError != EIO)
        return "Error de disco: " + cause + "; no se pudo escribir en la base de datos.";
    if (primary == SQLITE_CANTOPEN)
        return "Error de disco: no se pudo abrir un archivo de la base de datos.";
    return "Error de disco: no se pudo leer o escribir la base de datos.";
}

}  // namespace

[[noreturn]] void Database::fail(int rc, const QString& context) const
{
    failWith(db_ ? sqlite3_extended_errcode(db_) : rc,
             db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc)), context,
             db_ ? sqlite3_system_errno(db_) : 0);
}

[[noreturn]] void Database::failWith(int ext, const QString& msg, const QString& context, int systemError)
{
    const int primary = ext & 0xff;
    static const QRegularExpression noTable("no such table: (\\S+)");
    static const QRegularExpression noColumn("no such column: (\\S+)");
    static const QRegularExpression notNull("NOT NULL constraint failed: (\\S+)");
    QRegularExpressionMatch m;
    if (msg.startsWith(QLatin1String(kColumnCheckMark)))
        refuseColumnValue(msg);
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        throw DbError(err::DuplicateKey,
                      "Los cambios solicitados en la tabla no se realizaron porque crearían valores "
                      "duplicados en el índice, clave principal o relación.");
    case SQLITE_CONSTRAINT_NOTNULL:
        m = notNull.match(msg);
        throw DbError(err::ValueRequired,
                      QString("El campo '%1' no puede contener un valor nulo.").arg(m.hasMatch() ? m.captured(1) : QString()));
    case SQLITE_CONSTRAINT_CHECK:
        throw DbError(err::ValidationRule, "Uno o más valores no cumplen la regla de validación de la tabla.");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        throw DbError(err::RelatedRecordRequired,
                      "No se puede agregar o cambiar el registro porque se necesita un registro relacionado en "
                      "otra tabla.");
    default:
        break;
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DbError(err::Locked, "No se pudo actualizar: la base de datos está bloqueada por otro proceso.");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw DbError(err::UnrecognizedFormat, "Formato de base de datos no reconocido o archivo dañado.");
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        throw DbError(err::DiskError, diskErrorDescription(primary, systemError));
    case SQLITE_READONLY:
        throw DbError(err::ReadOnly, "No se puede actualizar: la base de datos es de sólo lectura.");
    default:
        break;
    }
    if ((m = noTable.match(msg)).hasMatch())
        throw DbError(err::TableNotFound,
                      QString(kInputNotFound).arg(m.captured(1)));
    if ((m = noColumn.match(msg)).hasMatch())
        throw DbError(err::TooFewParameters,
                      QString("Pocos parámetros: no existe el campo '%1'.").arg(m.captured(1)));
    if (msg.contains("already exists"))
        throw DbError(err::AlreadyExists, QString("El objeto ya existe: %1").arg(msg));
    if (msg.contains("syntax error") || msg.contains("incomplete input"))
        throw DbError(err::SyntaxError, QString("Error de sintaxis en la instrucción SQL (%1).").arg(msg));
    throw DbError(err::Generic, QString("Error del motor de base de datos: %1%2")
                                    .arg(msg, context.isEmpty() ? QString() : " (" + context + ")"));
}

void Database::openHandle(const QString& path, int flags)
{
    path_ = path;
    // URIs are understood where a file is attached ("file:...?mode=ro").
    const int rc = sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &db_,
                                   flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        fail(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 0);
    registerSqlFunctions(db_);
    openConnections().insert(db_);
    static std::atomic<quint64> connections{0};
    serial_ = ++connections;
    // Every transaction committed or rolled back, a table made or dropped included, gives a new
    // content version (a rollback to a savepoint counts where the layer makes it).
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            ++static_cast<Database*>(self)->versionSteps_;
            return 0;
        },
        this);
    sqlite3_rollback_hook(db_, [](void* self) { ++static_cast<Database*>(self)->versionSteps_; }, this);
}

quint64 Database::contentVersion() const
{
    if (!db_)
        return 0;
    // Rows written count as they are written, before their transaction commits.
    return (serial_ << 40) + quint64(sqlite3_total_changes64(db_)) + versionSteps_;
}

void Database::configure(bool exclusive)
{
    // Settings of the connection, not writes of rows: run bare, so the opening does not build
    // the column checks (a change of temp_store would drop them again anyway).
    // The file is read into a page cache of 16 MB, not mapped into memory: every mapped page
    // read stays resident in the process until the file closes (the whole file of a school of
    // 20,000 students, 77 MB, by the end of a listing). 8 MB made a listing of such a school read
    // its pages again and again. Sorts past the cache and temporary tables go to the engine's
    // unnamed, owner-only temporary files, and so does the copy a compaction makes: kept in
    // memory, it held the whole file in the heap. The pages that work tables free there are not
    // overwritten (about 6 ms for a table of 40,000 rows): that file is the connection's own and
    // goes with it. What the main file frees is overwritten, and its journal is emptied at each
    // commit (the commit itself): an exclusive connection keeps the journal until it closes,
    // else with the pages as they were before the commit (a replaced password, a deleted row)
    // for a crash to leave behind.
    const QByteArray settings = "PRAGMA journal_mode=DELETE; PRAGMA journal_size_limit=0; PRAGMA synchronous=FULL;"
                                " PRAGMA foreign_keys=OFF; PRAGMA mmap_size=0; PRAGMA cache_size=-" +
                                QByteArray::number(kPageCacheKib) +
                                "; PRAGMA temp_store=FILE; PRAGMA main.secure_delete=ON; PRAGMA temp.secure_delete=OFF;";
    if (const int rc = sqlite3_exec(db_, settings.constData(), nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        fail(rc);
    if (exclusive) {
        // Take the lock now and keep it until the file is closed: another process
        // cannot read or write it meanwhile.
        const int rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const int primary = sqlite3_extended_errcode(db_) & 0xff;
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
                throw DbError(err::FileInUse, "La base de datos está abierta por otro proceso.");
            fail(rc);
        }
    }
}

qint64 cachedPageBytes()
{
    qint64 bytes = 0;
    for (sqlite3* db : std::as_const(openConnections())) {
        int used = 0, highest = 0;
        if (sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) == SQLITE_OK)
            bytes += used;
    }
    return bytes;
}

void releaseCachedPages()
{
    for (sqlite3* db : std::as_const(openConnections()))
        sqlite3_db_release_memory(db);
}

void releaseHeldColumnChecks()
{
    for (sqlite3* db : std::as_const(openConnections()))
        releaseHeldColumnChecks(db);
}

QString Database::passwordOf(const QString& connect)
{
    for (const QString& part : connect.split(';')) {
        const int eq = part.indexOf('=');
        if (eq > 0 && part.left(eq).trimmed().compare("PWD", Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1);
    }
    return {};
}

bool systemWriteAccess(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

QString writeProblem(const QString& path, const WriteAccess& canWrite)
{
    const QFileInfo info(path);
    if (!canWrite(info.absoluteFilePath()))
        return "La base de datos no se puede modificar: el archivo es de sólo lectura.";
    // The engine writes its journal beside the file while a change is saved.
    if (!canWrite(info.absolutePath()))
        return "La base de datos no se puede modificar: su carpeta es de sólo lectura.";
    return {};
}

void restrictToOwner(const QString& path)
{
    // A file of another owner cannot be changed here; it stays as it is and still opens.
    shell::makeOwnerOnly(path);
}

void Database::acceptFile(const QString& password, bool checkIntegrity)
{
    checkPassword(password);
    if (checkIntegrity)
        requireSound();
}

namespace {

// The engine's check through its own calls alone (no kept statements, no column checks, nothing
// shared with other connections), so that it may run on another thread while this one waits.
// Answers the engine's error that stopped it, with its message, or SQLITE_OK.
int runIntegrityCheck(sqlite3* db, bool quick, QStringList& problems, QString& message)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, quick ? "PRAGMA quick_check" : "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (const QString line = columnText(stmt, 0); line != QLatin1String("ok"))
                problems << line;
    }
    if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    } else {
        rc = sqlite3_extended_errcode(db);
        message = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

QStringList Database::integrityCheck(bool quick)
{
    if (!db_)
        throw DbError(err::InvalidOperation, kDatabaseNotOpen);
    awaitCheck();
    QStringList problems;
    QString message;
    if (const int code = runIntegrityCheck(db_, quick, problems, message); code != SQLITE_OK)
        failWith(code, message);
    return problems;
}

struct Database::BackgroundCheck {
    std::unique_ptr<QThread> thread;  // until joined
    QStringList problems;
    int code = SQLITE_OK;  // the engine's error that stopped it
    QString message;
};

void Database::startBackgroundCheck(QObject* receiver, const std::function<void()>& ended)
{
    if (!db_)
        throw DbError(err::InvalidOperation, kDatabaseNotOpen);
    if (check_)
        return;
    check_ = std::make_unique<BackgroundCheck>();
    BackgroundCheck* check = check_.get();
    sqlite3* db = db_;
    check->thread.reset(QThread::create(
        [check, db] { check->code = runIntegrityCheck(db, true, check->problems, check->message); }));
    QObject::connect(check->thread.get(), &QThread::finished, receiver, ended);
    // Its pages are the check's meanwhile: the waits between two operations leave them alone.
    openConnections().remove(db_);
    check->thread->start();
}

void Database::joinBackgroundCheck()
{
    if (!check_->thread)
        return;
    check_->thread->wait();
    check_->thread.reset();
    openConnections().insert(db_);
}

QStringList Database::takeBackgroundCheck()
{
    joinBackgroundCheck();
    const std::unique_ptr<BackgroundCheck> check = std::move(check_);
    if (check->code != SQLITE_OK)
        failWith(check->code, check->message);
    return check->problems;
}

void Database::requireSound()
{
    const QStringList problems = backgroundCheckStarted() ? takeBackgroundCheck() : integrityCheck(true);
    if (!problems.isEmpty())
        throw DbError(err::Damaged,
                      QString("La base de datos está dañada (el control de integridad encontró %1 %2); "
                              "restaure una copia de seguridad.")
                          .arg(problems.size())
                          .arg(problems.size() == 1 ? "problema" : "problemas"));
}

QString stampText(const QString& path, const QByteArray& counter)
{
    struct stat info {};
    if (counter.size() != 4 || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QString("%1:%2:%3:%4.%5:%6")
        .arg(quint64(info.st_dev))
        .arg(quint64(info.st_ino))
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec))
        .arg(QString::fromLatin1(counter.toHex()));
}

QString Database::fileStamp(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = f.read(100);
    f.close();
    return header.size() < 100 ? QString() : stampText(path, header.mid(24, 4));
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& connect, bool exclusive,
                                         const QString& checkedStamp)
{
    if (!QFileInfo(path).isFile())
        throw DbError(err::FileNotFound, QString("No se encuentra el archivo '%1'.").arg(path));
    if (const QString problem = writeProblem(path); !problem.isEmpty())
        throw DbError(err::ReadOnly, problem);
    std::unique_ptr<Database> db(new Database);
    try {
        // Nothing is written to the file until it is known to be one of ours, sound and
        // opened with the right password: an empty file must not become a database and a
        // file of another tool must keep its journal mode.
        if (!hasDatabaseHeader(path))
            refuseForeignFile(path);
        // A file this program checked or closed, unchanged since, is not checked again.
        const bool check = checkedStamp.isEmpty() || checkedStamp != fileStamp(path);
        db->openHandle(path, SQLITE_OPEN_READONLY);
        try {
            db->acceptFile(passwordOf(connect), check);
        } catch (const DbError&) {
            const int cause = sqlite3_extended_errcode(db->db_);
            if (cause != SQLITE_READONLY_ROLLBACK && cause != SQLITE_READONLY_RECOVERY &&
                cause != SQLITE_READONLY_CANTINIT)
                throw;
            // A change cut short by a crash left its journal (or log) behind: only a writer
            // can undo it before the file can be read.
            db->close();
            db->openHandle(path, SQLITE_OPEN_READWRITE);
            db->acceptFile(passwordOf(connect));
        }
        db->close();
        db->openHandle(path, SQLITE_OPEN_READWRITE);
        if (sqlite3_db_readonly(db->db_, "main") == 1)
            throw DbError(err::ReadOnly, "La base de datos no se puede modificar: el archivo es de sólo lectura.");
        db->configure(exclusive);
    } catch (const DbError& e) {
        // A file held exclusively by another process answers "busy" on the first read.
        if (e.number() == err::Locked)
            throw DbError(err::FileInUse, "La base de datos está abierta por otro proceso.");
        throw;
    }
    restrictToOwner(path);
    return db;
}

std::unique_ptr<Database> Database::openReadOnly(const QString& path, const QString& connect)
{
    if (!QFileInfo(path).isFile())
        throw DbError(err::FileNotFound, QString("No se encuentra el archivo '%1'.").arg(path));
    if (!hasDatabaseHeader(path))
        refuseForeignFile(path);
    std::unique_ptr<Database> db(new Database);
    try {
        db->openHandle(path, SQLITE_OPEN_READONLY);
        db->acceptFile(passwordOf(connect));
    } catch (const DbError& e) {
        if (e.number() == err::Locked)
            throw DbError(err::FileInUse, "La base de datos está abierta por otro proceso.");
        throw;
    }
    return db;
}

void Database::attachReadOnly(const QString& path, const QString& schema)
{
    if (!QFileInfo(path).isFile())
        throw DbError(err::FileNotFound, QString("No se encuentra el archivo '%1'.").arg(path));
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery("mode=ro");
    execute("ATTACH DATABASE ? AS " + quoteIdentifier(schema), {uri.toString(QUrl::FullyEncoded)});
    if (sqlite3_db_readonly(db_, schema.toUtf8().constData()) != 1) {
        execute("DETACH DATABASE " + quoteIdentifier(schema));
        throw DbError(err::Generic, "No se pudo abrir la base de datos de referencia en modo de sólo lectura.");
    }
}

void Database::detach(const QString& schema)
{
    execute("DETACH DATABASE " + quoteIdentifier(schema));
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& password, Durability durability)
{
    if (QFileInfo::exists(path))
        throw DbError(err::AlreadyExists, QString("La base de datos '%1' ya existe.").arg(path));
    // Made readable and writable by its owner only; the engine's journal takes the same mode.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError(err::DiskError, QString("No se puede crear el archivo '%1'.").arg(path));
    ::close(fd);
    std::unique_ptr<Database> db(new Database);
    db->openHandle(path, SQLITE_OPEN_READWRITE);
    db->configure(true);
    if (durability == Durability::scratch)
        db->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    // One commit for the new file's tables and its password: each commit waits for the disk.
    Transaction t(*db);
    db->ensureSystemTables();
    db->setPassword(password);
    t.commit();
    return db;
}

void Database::ensureSystemTables()
{
    execute(kSystemTables);
}

void Database::setPassword(const QString& password)
{
    execute("INSERT OR REPLACE INTO sys_seguridad (id, verificador) VALUES (1, ?)", {hashDatabasePassword(password)});
}

void Database::checkPassword(const QString& password)
{
    QVariant stored;
    try {
        stored = scalar("SELECT verificador FROM sys_seguridad WHERE id = 1");
    } catch (const DbError& e) {
        if (e.number() != err::TableNotFound)
            throw;
        throw DbError(err::UnrecognizedFormat, kNotProgramDatabase);
    }
    if (stored.isNull() || !verifyPassword(password, stored.toString()))
        throw DbError(err::InvalidPassword, "No es una contraseña válida.");
}

sqlite3_stmt* Database::prepare(const QString& sql, const char** tail)
{
    if (!db_)
        throw DbError(err::InvalidOperation, kDatabaseNotOpen);
    awaitCheck();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const char* t = nullptr;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), utf8.size(), &s, &t);
    if (rc != SQLITE_OK)
        fail(rc);
    if (tail)
        *tail = t;
    return s;
}

void Database::bind(sqlite3_stmt* s, const Params& params)
{
    const int count = sqlite3_bind_parameter_count(s);
    int positional = 0;
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(s, i);
        QVariant v;
        if (name && name[0] != '?') {
            const QString key = QString::fromUtf8(name + 1);
            auto it = params.named.constBegin();
            for (; it != params.named.constEnd(); ++it)
                if (it.key().compare(key, Qt::CaseInsensitive) == 0)
                    break;
            if (it == params.named.constEnd()) {
                if (positional < params.positional.size()) {
                    v = params.positional[positional++];
                } else {
                    throw DbError(err::TooFewParameters,
                                  QString("Pocos parámetros: falta el valor de '%1'.").arg(key));
                }
            } else {
                v = it.value();
            }
        } else {
            if (positional >= params.positional.size())
                throw DbError(err::TooFewParameters,
                              QString("Pocos parámetros. Se esperaba %1.").arg(count));
            v = params.positional[positional++];
        }
        const int rc = bindValue(s, i, v);
        if (rc != SQLITE_OK)
            fail(rc);
    }
}

namespace {

// The table a statement that writes rows names as its target (INSERT, REPLACE, UPDATE); every
// table when another form (WITH ...) hides it; none when it writes another schema's or only
// removes rows.
WrittenTables writtenTables(const QString& statement)
{
    static const QRegularExpression target(
        R"(^(?:\s|--[^\n]*\n|/\*.*?\*/)*(?:INSERT(?:\s+OR\s+\w+)?\s+INTO|REPLACE\s+INTO|UPDATE(?:\s+OR\s+\w+)?)\s+)"
        R"((?:("(?:[^"]|"")+"|\[[^\]]+\]|\w+)\s*\.\s*)?("(?:[^"]|"")+"|\[[^\]]+\]|\w+)(?=[\s(;]|$))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression removal(R"(^(?:\s|--[^\n]*\n|/\*.*?\*/)*DELETE\b)",
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = target.match(statement);
    if (!m.hasMatch())
        return {{}, !removal.match(statement).hasMatch()};
    if (m.hasCaptured(1) && unquoteIdentifier(m.captured(1)).compare("main", Qt::CaseInsensitive) != 0)
        return {};
    return {{unquoteIdentifier(m.captured(2))}, false};
}

// The tables a statement that writes rows writes; nothing for one that does not. Only such a
// statement needs the checks: making them after every CREATE of a run of them would walk the
// whole schema once per table.
std::optional<WrittenTables> rowWrites(sqlite3_stmt* s, const QString& text)
{
    static const QRegularExpression writesRows(
        R"(^(?:\s|--[^\n]*\n|/\*.*?\*/)*(?:INSERT|UPDATE|REPLACE|DELETE|WITH)\b)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (sqlite3_stmt_readonly(s) || !writesRows.match(text).hasMatch())
        return std::nullopt;
    return writtenTables(text);
}

// Whatever call runs it, a statement that writes rows finds the column checks of its tables in
// place: a kept one knows its tables, a new one is read.
void checkWrites(sqlite3* db, const KeptStatement& kept, sqlite3_stmt* s, const QString& sql)
{
    if (kept.stmt) {
        if (kept.writes)
            ensureColumnChecks(db, kept.tables);
    } else if (const std::optional<WrittenTables> written = rowWrites(s, sql)) {
        ensureColumnChecks(db, *written);
    }
}

}  // namespace

void Database::execute(const QString& sql, const Params& params)
{
    if (!db_)
        throw DbError(err::InvalidOperation, kDatabaseNotOpen);
    awaitCheck();
    // A prepared statement run to its end.
    const auto run = [this](sqlite3_stmt* s, const Params& bound) {
        bind(s, bound);
        int step;
        while ((step = sqlite3_step(s)) == SQLITE_ROW) {
        }
        if (step != SQLITE_DONE)
            fail(step);
    };
    if (KeptStatement kept = takeKept(db_, sql); kept.stmt) {
        Stmt s(kept.stmt);
        if (kept.writes)
            ensureColumnChecks(db_, kept.tables);
        run(s.get(), params);
        keep(db_, sql, {s.release(), kept.writes, kept.tables});
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char* cursor = utf8.constData();
    const char* end = cursor + utf8.size();
    bool first = true;
    while (cursor < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, cursor, int(end - cursor), &raw, &tail);
        if (rc != SQLITE_OK)
            fail(rc);
        const QString text = QString::fromUtf8(cursor, int(tail - cursor));
        cursor = tail;
        if (!raw)
            continue;  // blank or comment
        Stmt s(raw);
        const bool alone = first && text.size() == sql.size();  // the text is this one statement
        const Params& bound = first ? params : Params();
        first = false;
        static const QRegularExpression makeTableForm(
            R"(^(?:\s|--[^\n]*\n|/\*.*?\*/)*CREATE\s+TABLE\s+("(?:[^"]|"")+"|\[[^\]]+\]|\w+)\s+AS\s+(.*?)[\s;]*$)",
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        if (const QRegularExpressionMatch m = makeTableForm.match(text); m.hasMatch()) {
            makeTable(unquoteIdentifier(m.captured(1)), m.captured(2), bound);
            continue;
        }
        static const QRegularExpression alterTable(
            R"(^(?:\s|--[^\n]*\n|/\*.*?\*/)*ALTER\s+TABLE\b(?:\s+(?:(?:"(?:[^"]|"")+"|\[[^\]]+\]|\w+)\s*\.\s*)?("(?:[^"]|"")+"|\[[^\]]+\]|\w+)(?=[\s(]))?)",
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
                QRegularExpression::UseUnicodePropertiesOption);
        bool writes = false;
        WrittenTables written;
        if (const QRegularExpressionMatch m = alterTable.match(text); m.hasMatch()) {
            dropColumnChecks(db_, m.hasCaptured(1) ? unquoteIdentifier(m.captured(1)) : QString());
        } else if (const std::optional<WrittenTables> rows = rowWrites(s.get(), text)) {
            writes = true;
            written = *rows;
            ensureColumnChecks(db_, written);
        }
        run(s.get(), bound);
        // A text of one row-writing statement is kept: loops run it again.
        if (writes && alone)
            keep(db_, sql, {s.release(), true, written});
    }
}

void executeSkippingViolations(Database& db, const QString& sql, const Params& params)
{
    db.execute(lenientForm(sql), params);
}

void Database::writeChangedPages()
{
    if (const int rc = db_ ? sqlite3_db_cacheflush(db_) : SQLITE_OK; rc != SQLITE_OK)
        fail(rc);
}

QList<int> engineDescriptors(sqlite3* db, bool journalToo)
{
    QList<int> found;
    if (!db)
        return found;
    const char* name = sqlite3_db_filename(db, "main");
    if (!name || !*name)
        return found;
    const QByteArray file = QFile::encodeName(QFileInfo(QString::fromUtf8(name)).canonicalFilePath());
    if (file.isEmpty())
        return found;
    const QByteArray journal = file + "-journal";
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return found;
    char target[PATH_MAX];
    while (const dirent* e = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || *end != '\0')
            continue;
        const ssize_t n = readlinkat(dirfd(fds), e->d_name, target, sizeof target);
        if (n <= 0 || n == ssize_t(sizeof target))
            continue;
        const QByteArray path(target, int(n));
        if (path == file || (journalToo && path == journal))
            found << int(fd);
    }
    closedir(fds);
    return found;
}

void Database::startWriteback() const
{
#ifdef SYNC_FILE_RANGE_WRITE
    for (const int fd : engineDescriptors(db_, true))
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

int Database::rowsAffected() const
{
    return db_ ? sqlite3_changes(db_) : 0;
}

qint64 Database::lastInsertId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    awaitCheck();
    KeptStatement kept = db_ ? takeKept(db_, sql) : KeptStatement{};
    Stmt s(kept.stmt ? kept.stmt : prepare(sql));
    checkWrites(db_, kept, s.get(), sql);
    bind(s.get(), params);
    const int rc = sqlite3_step(s.get());
    QVariant value = emptyValue();
    if (rc == SQLITE_ROW)
        value = readValue(s.get(), 0);
    else if (rc != SQLITE_DONE)
        fail(rc);
    // A read is kept; anything else (a write through scalar, several statements) is not.
    if (sqlite3_stmt_readonly(s.get()))
        keep(db_, sql, {s.release(), false, {}});
    return value;
}

void Database::forEachRow(const QString& sql, const Params& params,
                          const std::function<void(const QVector<QVariant>&)>& each)
{
    Stmt s(prepare(sql));
    checkWrites(db_, {}, s.get(), sql);
    bind(s.get(), params);
    QVector<QVariant> row(sqlite3_column_count(s.get()));
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        for (int i = 0; i < row.size(); ++i)
            row[i] = readValue(s.get(), i);
        each(row);
    }
    if (rc != SQLITE_DONE)
        fail(rc);
}

void Database::forEachRow(const QString& sql, const Params& params, const std::function<void(const QVector<Cell>&)>& each)
{
    Stmt s(prepare(sql));
    checkWrites(db_, {}, s.get(), sql);
    bind(s.get(), params);
    QVector<Cell> row(sqlite3_column_count(s.get()));
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        for (int i = 0; i < row.size(); ++i) {
            Cell& cell = row[i];
            cell.isText = false;
            cell.value = readValue(s.get(), i, &cell.isText);
            if (cell.isText)
                cell.utf8 = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i)),
                                           sqlite3_column_bytes(s.get(), i));
        }
        each(row);
    }
    if (rc != SQLITE_DONE)
        fail(rc);
}

Recordset Database::openRecordset(const QString& source, const Params& params)
{
    const QString trimmed = source.trimmed();
    static const QRegularExpression identifier(R"(^(\[[^\]]+\]|"[^"]+"|[\w ]+)$)");
    const bool isTable = identifier.match(trimmed).hasMatch() &&
                         !trimmed.contains(QRegularExpression("^\\s*(SELECT|WITH|PRAGMA)\\b",
                                                              QRegularExpression::CaseInsensitiveOption));
    QString table;
    QString sql = trimmed;
    if (isTable) {
        table = trimmed;
        if ((table.startsWith('[') && table.endsWith(']')) || (table.startsWith('"') && table.endsWith('"')))
            table = table.mid(1, table.size() - 2);
        const QVariant real = scalar("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
                                     {table});
        if (isEmpty(real)) {
            // A stored query with parameters is opened by name as well.
            if (queryDefExists(table))
                return openQueryDef(table, params.named);
            throw DbError(err::TableNotFound,
                          QString(kInputNotFound).arg(table));
        }
        table = real.toString();
        const bool isView = scalar("SELECT type FROM sqlite_master WHERE name = ?", {table}).toString() == "view";
        sql = isView ? "SELECT * FROM " + quoteIdentifier(table) : "SELECT rowid AS \"__rowid\", * FROM " + quoteIdentifier(table);
        if (isView)
            table.clear();
    }

    // A list read again after each action is parsed once, as a single value is; not a text with
    // "*", whose columns a changed schema alters before the statement itself notices it.
    awaitCheck();
    const bool keepable = db_ && !sql.contains('*');
    KeptStatement kept = keepable ? takeKept(db_, sql) : KeptStatement{};
    Stmt s(kept.stmt ? kept.stmt : prepare(sql));
    checkWrites(db_, kept, s.get(), sql);
    bind(s.get(), params);
    auto data = std::make_shared<Recordset::Data>();
    const int columns = sqlite3_column_count(s.get());
    const int first = table.isEmpty() ? 0 : 1;
    for (int i = first; i < columns; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(s.get(), i));
        data->index.insert(name.toUpper(), data->names.size());
        data->names << name;
    }
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        QVector<QVariant> row;
        row.reserve(columns - first);
        for (int i = first; i < columns; ++i)
            row << readValue(s.get(), i);
        data->rows << row;
        if (first)
            data->rowids << sqlite3_column_int64(s.get(), 0);
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    if (keepable && (kept.stmt || sqlite3_stmt_readonly(s.get())))
        keep(db_, sql, {s.release(), kept.writes, kept.tables});
    data->deleted.fill(false, data->rows.size());
    data->table = table;

    Recordset r;
    r.data_ = data;
    r.db_ = this;
    r.pos_ = 0;
    return r;
}

}  // namespace db
