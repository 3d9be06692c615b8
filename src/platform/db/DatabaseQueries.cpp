// Stored queries, database properties, transactions and maintenance.
#include "platform/db/Database.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/Sql.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace db {

// --- stored queries --------------------------------------------------------

namespace {
bool isParameterlessSelect(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &s, nullptr) != SQLITE_OK || !s)
        return false;
    const bool result = sqlite3_stmt_readonly(s) && sqlite3_column_count(s) > 0 && sqlite3_bind_parameter_count(s) == 0;
    sqlite3_finalize(s);
    return result;
}
}  // namespace

void Database::createQueryDef(const QString& name, const QString& sql)
{
    if (queryDefExists(name))
        throw DbError(err::AlreadyExists, QString("La consulta '%1' ya existe.").arg(name));
    Transaction t(*this);
    execute("INSERT INTO sys_consultas (nombre, sql) VALUES (?, ?)", {name, sql});
    QString body = sql.trimmed();
    if (body.endsWith(';'))
        body.chop(1);
    if (isParameterlessSelect(db_, body))
        execute("CREATE VIEW " + quoteIdentifier(name) + " AS " + body);
    t.commit();
}

bool Database::compiles(const QString& sql, QString* error)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), utf8.size(), &s, nullptr);
    sqlite3_finalize(s);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(sqlite3_errmsg(db_));
    return rc == SQLITE_OK;
}

bool Database::queryDefExists(const QString& name)
{
    return !isEmpty(scalar("SELECT 1 FROM sys_consultas WHERE nombre = ?", {name}));
}

QString Database::queryDefSql(const QString& name)
{
    const QVariant sql = scalar("SELECT sql FROM sys_consultas WHERE nombre = ?", {name});
    if (isEmpty(sql))
        throw DbError(err::ItemNotFound, QString("Elemento no encontrado en esta colección: '%1'.").arg(name));
    return sql.toString();
}

QStringList Database::queryDefNames()
{
    QStringList names;
    Recordset r = openRecordset("SELECT nombre FROM sys_consultas ORDER BY nombre");
    for (; !r.eof(); r.moveNext())
        names << r.value(0).toString();
    return names;
}

void Database::deleteQueryDef(const QString& name)
{
    if (!queryDefExists(name))
        throw DbError(err::ItemNotFound, QString("Elemento no encontrado en esta colección: '%1'.").arg(name));
    Transaction t(*this);
    const QVariant view = scalar("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE", {name});
    if (!isEmpty(view))
        execute("DROP VIEW " + quoteIdentifier(view.toString()));
    execute("DELETE FROM sys_consultas WHERE nombre = ?", {name});
    t.commit();
}

void Database::runQueryDef(const QString& name, const QVariantMap& params)
{
    execute(queryDefSql(name), Params(params));
}

Recordset Database::openQueryDef(const QString& name, const QVariantMap& params)
{
    QString sql = queryDefSql(name).trimmed();
    if (sql.endsWith(';'))
        sql.chop(1);
    return openRecordset(sql, Params(params));
}

// --- properties ------------------------------------------------------------

QVariant Database::property(const QString& name)
{
    return scalar("SELECT valor FROM sys_propiedades WHERE nombre = ?", {name});
}

bool Database::propertyExists(const QString& name)
{
    return !isEmpty(property(name));
}

void Database::setProperty(const QString& name, const QVariant& value)
{
    execute("UPDATE sys_propiedades SET valor = ? WHERE nombre = ?", {value, name});
    if (rowsAffected() == 0)
        throw DbError(err::PropertyNotFound, QString("No se encontró la propiedad '%1'.").arg(name));
}

void Database::createProperty(const QString& name, const QVariant& value)
{
    if (propertyExists(name))
        throw DbError(err::AlreadyExists, QString("La propiedad '%1' ya existe.").arg(name));
    execute("INSERT INTO sys_propiedades (nombre, valor) VALUES (?, ?)", {name, value});
}

void Database::deleteProperty(const QString& name)
{
    execute("DELETE FROM sys_propiedades WHERE nombre = ?", {name});
}

// --- transactions ----------------------------------------------------------

void Database::beginTransaction()
{
    execute(depth_ == 0 ? QString("BEGIN IMMEDIATE") : QString("SAVEPOINT nivel%1").arg(depth_));
    ++depth_;
}

void Database::commitTransaction()
{
    if (depth_ == 0)
        throw DbError(err::InvalidOperation, "No hay una transacción iniciada.");
    // The depth drops only once the engine has accepted the commit: a COMMIT refused (a
    // deferred key, a busy or read-only file) leaves the transaction open for the caller's
    // rollback, and the engine's own error is what the caller sees.
    execute(depth_ == 1 ? QString("COMMIT") : QString("RELEASE nivel%1").arg(depth_ - 1));
    --depth_;
}

void Database::rollbackTransaction()
{
    if (depth_ == 0)
        throw DbError(err::InvalidOperation, "No hay una transacción iniciada.");
    --depth_;
    ++versionSteps_;
    if (sqlite3_get_autocommit(db_)) {
        // The engine has already rolled the whole transaction back on its own (a full disk,
        // an I/O error): nothing is left to undo at this level or the ones outside it.
    } else if (depth_ == 0) {
        execute("ROLLBACK");
    } else {
        execute(QString("ROLLBACK TO nivel%1; RELEASE nivel%1").arg(depth_));
    }
}

Transaction::~Transaction()
{
    if (!done_ && db_.isOpen() && db_.transactionDepth() > 0) {
        try {
            db_.rollbackTransaction();
        } catch (const DbError&) {
            // Rolling back during unwinding: the original error is the one that matters.
        }
    }
}

void Transaction::commit()
{
    db_.commitTransaction();
    done_ = true;
}

// --- maintenance -----------------------------------------------------------

void Database::compact(const QString& into)
{
    if (depth_ > 0)
        throw DbError(err::InvalidOperation, "No se puede compactar durante una transacción.");
    // The copy is read and written a page at a time, and the engine gives it a cache of the
    // main one's size: both run small meanwhile, or the two caches would be in the heap at once.
    // The connection's own size comes back afterwards.
    const QByteArray own = scalar("PRAGMA cache_size").toString().toLatin1();
    const auto cacheSize = [this](const QByteArray& size) {
        const QByteArray pragma = "PRAGMA cache_size=" + size;
        if (const int rc = sqlite3_exec(db_, pragma.constData(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
            fail(rc);
    };
    cacheSize("-2048");
    try {
        if (into.isEmpty())
            execute("VACUUM");
        else
            execute("VACUUM main INTO ?", {QFileInfo(into).absoluteFilePath()});
    } catch (...) {
        cacheSize(own);
        throw;
    }
    cacheSize(own);
}

}  // namespace db
