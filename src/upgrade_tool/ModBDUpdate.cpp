#include "upgrade_tool/ModBDUpdate.h"

#include "esquema_bd/EsquemaBD.h"
#include "platform/db/DatabaseCopy.h"
#include "upgrade_tool/Gral.h"
#include "platform/shell/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The working database's page cache, in KiB.
constexpr int kCacheKib = 4096;

// The compaction's temporary file, beside the working database.
const QString kArchivoCompactacion = QStringLiteral("mdb705.tmp");

const QString kJournal = QStringLiteral("-journal");

// A file of the tool's own and the journal the engine may have left beside it.
void quitarConJournal(const QString& ruta)
{
    QFile::remove(ruta);
    QFile::remove(ruta + kJournal);
}

// The users' passwords still in the earlier versions' scrambled form, hashed in one transaction
// (each user logs in as before).
void cifrarClaves(db::Database& base)
{
    db::Transaction transaccion(base);
    esquema::EsquemaBD(base).cifrarClavesUsuariosBD();
    transaccion.commit();
}

bool sincronizarCarpeta(const QString& carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool sincronizada = ::fsync(fd) == 0;
    return ::close(fd) == 0 && sincronizada;
}

}  // namespace

BasesHerramienta::BasesHerramienta(const QString& carpetaAplicacion, const QString& rutaBase)
    : carpeta_(carpetaAplicacion), rutaFija_(rutaBase)
{
    abrirBasesDatos();
}

BasesHerramienta::~BasesHerramienta()
{
    cerrarBasesDatos();
}

void BasesHerramienta::abrirBasesDatos(const QString& selloVerificado)
{
    baseAbierta_ = false;
    rutaBase_ = QDir(carpeta_).filePath(kNombreBaseHerramienta);
    const QString actualizacion = buscarArchivo(carpeta_, kNombreBaseActualizacion);
    rutaBaseActualizacion_ = actualizacion.isEmpty() ? QDir(carpeta_).filePath(kNombreBaseActualizacion) : actualizacion;
    conexionBase_ = ";uid=admin;PWD=" + esquema::claveBaseConfigurada();
    try {
        if (!rutaFija_.isEmpty())
            rutaBase_ = rutaFija_;
        else if (const QString encontrada = buscarArchivo(carpeta_, kNombreBaseHerramienta); !encontrada.isEmpty())
            rutaBase_ = encontrada;
        baseDatos_ = db::Database::open(rutaBase_, conexionBase_, true, selloVerificado);
        // The tool reads the whole file a few times (its check, its copy, its compaction), each
        // in order: a small cache does that as well, and the tool's memory stays small.
        baseDatos_->execute(QStringLiteral("PRAGMA cache_size=-") + QString::number(kCacheKib));
        // The reference stays open while only the working file is opened again (the compaction):
        // it is not checked, nor its password derived, a second time.
        if (!baseActualizacion_)
            baseActualizacion_ = db::Database::openReadOnly(rutaBaseActualizacion_, {});
        esquema::adjuntarReferencia(*baseDatos_, rutaBaseActualizacion_);
        baseAbierta_ = true;
        // The file is held now: what a stopped run left of its own copies is removed, the kept
        // copy is private. The working database's journal is the engine's: opening it rolled
        // back what it held, and the engine drops it after its next write.
        for (const QString& resto : {rutaCompactacion(), rutaCompactacion() + kJournal, rutaBase_ + kJournal})
            compactacionPendiente_ = compactacionPendiente_ || QFileInfo::exists(resto);
        quitarConJournal(rutaTemporalRespaldo());
        quitarConJournal(rutaCompactacion());
        if (QFileInfo::exists(rutaRespaldo())) {
            shell::makeOwnerOnly(rutaRespaldo());
            if (!respaldoRevisado_)
                cifrarClavesRespaldo();
        }
    } catch (const db::DbError& e) {
        informar(db::kDatabaseBoxTitle, db::openFailureText(e));
    }
}

void BasesHerramienta::cerrarBasesDatos()
{
    baseDatos_.reset();
    baseActualizacion_.reset();
}

db::Database& BasesHerramienta::baseDatos()
{
    if (!baseDatos_ || !baseAbierta_)
        throw db::DbError(kErrorObjetoNoEstablecido, "Variable de objeto o bloque With no establecido.");
    return *baseDatos_;
}

db::Database& BasesHerramienta::baseActualizacion()
{
    if (!baseActualizacion_ || !baseAbierta_)
        throw db::DbError(kErrorObjetoNoEstablecido, "Variable de objeto o bloque With no establecido.");
    return *baseActualizacion_;
}

QString BasesHerramienta::rutaCompactacion() const
{
    return QFileInfo(rutaBase_).absoluteDir().filePath(kArchivoCompactacion);
}

QString BasesHerramienta::retornarVersionBase()
{
    try {
        const QVariant v = baseDatos().property("VantoraVersion");
        return db::toText(v);
    } catch (const db::DbError&) {
        return {};
    }
}

void BasesHerramienta::respaldar()
{
    // Copied through the open connection: the file stays locked by this process. The copy
    // takes its name only whole and on disk, so the name is always a complete copy.
    const QString temporal = rutaTemporalRespaldo();
    quitarConJournal(temporal);
    db::copyDatabaseTo(baseDatos(), temporal);
    if (esquema::hayClavesReversibles(baseDatos()))
        cifrarClavesCopia(temporal);
    // A journal of the copy it replaces would be taken for this one's.
    QFile::remove(rutaRespaldo() + kJournal);
    if (::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(rutaRespaldo()).constData()) != 0) {
        QFile::remove(temporal);
        throw db::DbError(db::err::DiskError, QString("No se pudo escribir el archivo '%1'.").arg(rutaRespaldo()));
    }
    if (!sincronizarCarpeta(QFileInfo(rutaRespaldo()).absolutePath()))
        throw db::DbError(db::err::DiskError, QString("No se pudo escribir el archivo '%1'.").arg(rutaRespaldo()));
    respaldada_ = true;
}

void BasesHerramienta::cifrarClavesCopia(const QString& copia)
{
    // The copy is the engine's own copy of the file just checked: it is not checked again.
    try {
        auto base = db::Database::open(copia, conexionBase_, true, db::Database::fileStamp(copia));
        cifrarClaves(*base);
        base->close();
    } catch (const db::DbError&) {
        quitarConJournal(copia);
        throw;
    }
}

void BasesHerramienta::cifrarClavesRespaldo()
{
    respaldoRevisado_ = true;
    try {
        auto base = db::Database::open(rutaRespaldo(), conexionBase_, true);
        if (esquema::hayClavesReversibles(*base))
            cifrarClaves(*base);
    } catch (const db::DbError&) {
        // A copy that does not open with the database's password (damaged, or made with another
        // password) is no copy this tool reads, and one that cannot be written keeps what it
        // held: either stays as it is, the user's.
    }
}

bool BasesHerramienta::restaurarRespaldo()
{
    // Put back through the same connection, in one transaction: no other process can take
    // the file in between.
    try {
        db::Database& base = baseDatos();
        while (base.transactionDepth() > 0)
            base.rollbackTransaction();
        db::copyDatabaseFrom(base, rutaRespaldo());
        return base.integrityCheck().isEmpty();
    } catch (const db::DbError& e) {
        informar(esquema::kTituloActualizador, e.text());
    }
    return false;
}

bool BasesHerramienta::repararYCompactarBase()
{
    const QString compactada = rutaCompactacion();
    try {
        db::Database& base = baseDatos();
        QFile::remove(compactada);
        // A journal a stopped run left beside the file is taken over by the engine with a write
        // that changes nothing, and so removed by it when the old file is closed below.
        if (QFileInfo::exists(rutaBase_ + kJournal))
            base.execute(QStringLiteral("PRAGMA user_version = ") + base.scalar("PRAGMA user_version").toString());
        if (!db::compactDatabaseTo(base, compactada).isEmpty())
            throw db::DbError(db::err::Damaged, "La base de datos quedó dañada después de compactarla.");
        const QString sello = db::Database::fileStamp(compactada);
        // The old file is held until the new one has its name: no other program opens it in
        // between. Either file under that name is whole; the folder is written to disk at last.
        if (::rename(QFile::encodeName(compactada).constData(), QFile::encodeName(rutaBase_).constData()) != 0)
            throw db::DbError(db::err::DiskError,
                              QString("No se pudo poner la base de datos compactada en '%1'.").arg(rutaBase_));
        sincronizarCarpeta(QFileInfo(rutaBase_).absolutePath());
        baseAbierta_ = false;
        baseDatos_.reset();
        abrirBasesDatos(sello);
        compactacionPendiente_ = false;
        return true;
    } catch (const db::DbError& e) {
        QFile::remove(compactada);
        informar({}, e.text(), ui::MessageIcon::None);
    }
    if (respaldada_) {
        if (restaurarRespaldo())
            informar(esquema::kTituloActualizacion,
                     "Se restauró la copia de la base de datos tomada antes de la actualización.");
        else
            informar(esquema::kTituloActualizacion,
                     "No se pudo restaurar la copia de la base de datos; está en el archivo \"" +
                         QFileInfo(rutaRespaldo()).fileName() + "\".");
    }
    return false;
}
