#include "upgrade_tool/ModBDUpdate.h"

#include "esquema_bd/EsquemaBD.h"
#include "upgrade_tool/Gral.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

void sincronizarCarpeta(const QString& carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies `origen` to `destino` through a temporary name, written to disk before it takes
// the name: `destino` is always either the old file or the whole copy.
void copiarSincronizado(const QString& origen, const QString& destino)
{
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        throw db::DbError(db::err::DiskError, QString("No se pudo leer el archivo '%1'.").arg(origen));
    const QString temporal = destino + ".tmp";
    QFile salida(temporal);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::DbError(db::err::DiskError, QString("No se pudo escribir el archivo '%1'.").arg(temporal));
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 20);
        if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError)
            break;
        if (salida.write(bloque) != bloque.size()) {
            salida.remove();
            throw db::DbError(db::err::DiskError, QString("No se pudo escribir el archivo '%1'.").arg(temporal));
        }
    }
    salida.flush();
    ::fsync(salida.handle());
    salida.close();
    if (::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0) {
        QFile::remove(temporal);
        throw db::DbError(db::err::DiskError, QString("No se pudo escribir el archivo '%1'.").arg(destino));
    }
    sincronizarCarpeta(QFileInfo(destino).absolutePath());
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

void BasesHerramienta::abrirBasesDatos()
{
    baseAbierta_ = false;
    sana_ = false;
    rutaBase_ = QDir(carpeta_).filePath(kNombreBaseHerramienta);
    const QString actualizacion = buscarArchivo(carpeta_, kNombreBaseActualizacion);
    rutaBaseActualizacion_ = actualizacion.isEmpty() ? QDir(carpeta_).filePath(kNombreBaseActualizacion) : actualizacion;
    conexionBase_ = ";uid=admin;PWD=" + esquema::claveBaseConfigurada();
    try {
        if (!rutaFija_.isEmpty())
            rutaBase_ = rutaFija_;
        else if (const QString encontrada = buscarArchivo(carpeta_, kNombreBaseHerramienta); !encontrada.isEmpty())
            rutaBase_ = encontrada;
        baseDatos_ = db::Database::open(rutaBase_, conexionBase_, true);
        baseActualizacion_ = db::Database::openReadOnly(rutaBaseActualizacion_, {});
        esquema::adjuntarReferencia(*baseDatos_, rutaBaseActualizacion_);
        baseAbierta_ = true;
    } catch (const db::DbError& e) {
        if (e.number() == db::err::FileInUse)
            informar("Base de datos", "La base de datos se encuentra abierta por otra aplicación.");
        else if (e.number() == db::err::FileNotFound)
            informar("Base de datos", "La base de datos no se encuentra en esta carpeta.");
        else
            informar("Base de datos", e.text());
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
    // The file is held exclusively and no change is pending: its bytes are the database.
    if (baseDatos().transactionDepth() > 0)
        throw db::DbError(db::err::InvalidOperation, "No se puede copiar la base de datos durante una transacción.");
    copiarSincronizado(rutaBase_, rutaRespaldo());
    respaldada_ = true;
}

bool BasesHerramienta::restaurarRespaldo()
{
    cerrarBasesDatos();
    baseAbierta_ = false;
    try {
        // A journal left beside the file belongs to the file being replaced.
        QFile::remove(rutaBase_ + "-journal");
        copiarSincronizado(rutaRespaldo(), rutaBase_);
    } catch (const db::DbError& e) {
        informar("Actualizador", e.text());
        return false;
    }
    abrirBasesDatos();
    return baseAbierta_ && comprobarIntegridad();
}

bool BasesHerramienta::comprobarIntegridad()
{
    sana_ = baseDatos().integrityCheck().isEmpty();
    return sana_;
}

bool BasesHerramienta::repararYCompactarBase()
{
    try {
        db::Database& base = baseDatos();
        // What changed since the check was written by the engine's own transactions.
        if (!sana_ && !comprobarIntegridad())
            throw db::DbError(db::err::Damaged, "La base de datos está dañada.");
        base.compact();
        // The compaction rewrote every page from sound contents: its structure is checked.
        if (!base.integrityCheck(true).isEmpty())
            throw db::DbError(db::err::Damaged, "La base de datos quedó dañada después de compactarla.");
        return true;
    } catch (const db::DbError& e) {
        informar({}, e.text(), ui::MessageIcon::None);
    }
    if (respaldada_) {
        if (restaurarRespaldo())
            informar("Actualización", "Se restauró la copia de la base de datos tomada antes de la actualización.");
        else
            informar("Actualización", "No se pudo restaurar la copia de la base de datos; está en el archivo \"" +
                                          QFileInfo(rutaRespaldo()).fileName() + "\".");
    }
    return false;
}
