#include "exchange/Exportador.h"

#include "core/ModuleMensajes.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "platform/archive/Archive.h"
#include "platform/db/DbError.h"
#include "platform/db/OutsideDatabase.h"
#include "platform/shell/OwnerOnly.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

const QString kHecho = QStringLiteral("Hecho");
const QString kError = QStringLiteral("Error");
const QString kSinRegistros = QStringLiteral("-");

// What the user reads of a failure: "number: description" for a database error.
QString textoDe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->text();
    if (const auto* a = dynamic_cast<const archive::ArchiveError*>(&e))
        return a->message();
    return QString::fromUtf8(e.what());
}

QString palabraTipo(int tipo)
{
    switch (tipo) {
    case 2:
        return QStringLiteral("SAE");
    case 3:
        return QStringLiteral("SALUD");
    case 5:
        return QStringLiteral("3CICLO");
    case 7:
        return QStringLiteral("RESGUARDO");
    case 9:
        return QStringLiteral("POLIMODAL");
    default:
        return {};
    }
}

// Copies a file over `destino` only once it is whole: written beside it under a temporary name
// and renamed over it; on failure `destino` is as it was and no temporary file is left.
void copiarEntero(const QString& origen, const QString& destino)
{
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString("No se puede leer el archivo '%1'.").arg(origen).toStdString());
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly) || !shell::makeOwnerOnly(salida))
        throw std::runtime_error(
            QString("No se puede escribir en la carpeta de destino: %1").arg(salida.errorString()).toStdString());
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 20);
        if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError)
            break;
        if (salida.write(bloque) != bloque.size())
            break;
    }
    if (entrada.error() != QFileDevice::NoError || !salida.commit()) {
        salida.cancelWriting();
        throw std::runtime_error(
            QString("No se pudo copiar el archivo a '%1': %2").arg(destino, salida.errorString()).toStdString());
    }
}

// Puts the file at `destino`: moved there when both lie on one file system (the rename leaves
// the destination whole, old or new), else copied as copiarEntero does.
void ponerEnDestino(const QString& origen, const QString& destino)
{
    if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0)
        copiarEntero(origen, destino);
}

// The page caches while the file is written: the copies read each page of the school once, so a
// quarter of the working database's own cache serves them, and the file, whose tables are only
// appended to, takes a small one. The working database's size comes back afterwards, and the pages
// the copies read go back to the heap before the archive is compressed.
class CachesDeExportacion {
public:
    explicit CachesDeExportacion(db::Database& base)
        : base_(base), propia_(base.scalar(QStringLiteral("PRAGMA main.cache_size")).toLongLong())
    {
        base_.execute(QStringLiteral("PRAGMA main.cache_size=-4096"));
    }
    ~CachesDeExportacion()
    {
        try {
            base_.execute("PRAGMA main.cache_size=" + QString::number(propia_));
        } catch (const std::exception&) {
            // Only a connection that no longer works refuses it.
        }
        db::releaseCachedPages();
    }
    CachesDeExportacion(const CachesDeExportacion&) = delete;
    CachesDeExportacion& operator=(const CachesDeExportacion&) = delete;

private:
    db::Database& base_;
    qint64 propia_;
};

}  // namespace

Exportador::Exportador(QObject* parent) : QObject(parent) {}

Exportador::~Exportador() = default;

QString Exportador::carpetaExportacion()
{
    return contexto().carpetaAplicacion + QStringLiteral("Export");
}

QString Exportador::nombreBase(int tipo, const QString& clave)
{
    const QString palabra = palabraTipo(tipo);
    return "V" + retornarVersionBase().toString().left(2) + (palabra.isEmpty() ? "_" : "_" + palabra + "_") + clave +
           "_" + hoy().toString(QStringLiteral("yyyyMMdd"));
}

QString Exportador::rutaExportada(bool original) const
{
    return carpeta_ + '/' + nombreBase_ + (original ? ".MDB" : ".ZIP");
}

void Exportador::Iniciar(short anio, const QString& claveEst, const QString& dest, int Exp,
                         const CondicionSecciones& condicion, const QString& periodoExport)
{
    clave_ = claveEst;
    anio_ = anio;
    tipo_ = Exp;
    condicion_ = condicion;
    periodo_ = periodoExport;
    carpeta_ = carpetaExportacion();
    destino_ = dest.endsWith('/') ? dest : dest + '/';
    try {
        crearBase();
    } catch (const std::exception& e) {
        fallar(0, QStringLiteral("Iniciar"), textoDe(e));
        return;
    }
    copiarTablas();
}

void Exportador::crearBase()
{
    // A folder left by an export that did not end is stale: it is cleared, not a reason to fail.
    borrarCarpeta();
    if (!shell::makeOwnerOnlyFolder(carpeta_))
        throw std::runtime_error(QString("No se puede crear la carpeta '%1'.").arg(carpeta_).toStdString());
    nombreBase_ = nombreBase(tipo_, clave_);

    // The exchange file has no password of its own. It is deleted unless the export completes,
    // so nothing waits for the disk.
    auto base = db::Database::create(rutaExportada(true), QString(), db::Database::Durability::scratch);
    // Its tables are written whole, tens of MB at a large school: in pages of 64 KB the file
    // takes a sixteenth of the writes (and of the reads of what it already holds).
    base->execute(QStringLiteral("PRAGMA page_size = 65536; VACUUM"));
    base->createProperty(QStringLiteral("VantoraVersion"), retornarVersionBase());
    base->createProperty(QStringLiteral("TipoExportacion"), short(tipo_));
    if (tipo_ == 8)
        base->createProperty(QStringLiteral("PeriodoExportacion"), periodo_);
    base->close();
}

void Exportador::copiarTablas()
{
    FiltroIntercambio filtro;
    filtro.clave = clave_;
    filtro.anio = anio_;
    filtro.secciones = condicion_;
    filtro.conClaveUsuario = tipo_ != 8;
    TablasPorComprobar porComprobar;
    const QList<PasoIntercambio> pasos = pasosIntercambio(tipo_, filtro, porComprobar);
    if (pasos.isEmpty())
        return;

    db::Database& base = baseDatos();
    short tarea = 0;
    QString fallo;
    CachesDeExportacion caches(base);
    try {
        base.execute(QStringLiteral("ATTACH DATABASE ? AS ") + kEsquemaIntercambio, {rutaExportada(true)});
        // A new file that is deleted unless the export completes: no need to wait for the disk.
        base.execute("PRAGMA " + kEsquemaIntercambio + ".synchronous = OFF");
        base.execute("PRAGMA " + kEsquemaIntercambio + ".cache_size = -1024");
        try {
            db::Transaction transaccion(base);
            for (const PasoIntercambio& paso : pasos) {
                tarea = ++tarea_;
                emit Estado(tarea, QStringLiteral("Exportando"), paso.registrosInicio);
                QCoreApplication::processEvents();
                const int filas = paso.ejecutar(base);
                emit Estado(tarea, kHecho, QString::number(filas));
            }
            transaccion.commit();
        } catch (const std::exception& e) {
            fallo = textoDe(e);
        }
        base.detach(kEsquemaIntercambio);
        // Once detached, the file is whole on disk and free: its values are checked on
        // connections of their own while the export goes on.
        if (fallo.isEmpty())
            comprobaciones_ = std::make_unique<db::ValueChecksAside>(rutaExportada(true), porComprobar,
                                                                     db::ValueChecksAside::Source::program);
    } catch (const std::exception& e) {
        if (fallo.isEmpty())
            fallo = textoDe(e);
    }
    // The work tables of the health counts and of the persons exported live only as long as
    // this connection's export.
    base.execute("DROP TABLE IF EXISTS temp.TOTALES; DROP TABLE IF EXISTS temp.PRESINFSALUD; DROP TABLE IF EXISTS temp." +
                 kAlumnosExportados + "; DROP TABLE IF EXISTS temp." + kTutoresExportados);
    if (!fallo.isEmpty())
        fallar(tarea, QStringLiteral("Iniciar"), fallo);
}

// Waits for the checks of the database's values; a value its own import would refuse fails the
// task, with the box its copy showed.
bool Exportador::comprobada(short tarea)
{
    if (!comprobaciones_)
        return true;
    QString fallo;
    try {
        comprobaciones_->await();
    } catch (const db::OutsideFileError& e) {
        QString motivo = e.description();
        motivo[0] = motivo[0].toLower();
        fallo = "No se puede exportar: " + motivo;
    } catch (const std::exception& e) {
        fallo = textoDe(e);
    }
    comprobaciones_.reset();
    if (fallo.isEmpty())
        return true;
    fallar(tarea, QStringLiteral("Iniciar"), fallo);
    return false;
}

void Exportador::Comprimir(bool BorrarOriginal)
{
    if (error_ != 0)
        return;
    const short tarea = ++tarea_;
    emit Estado(tarea, QStringLiteral("Comprimiendo"), kSinRegistros);
    QCoreApplication::processEvents();
    QString fallo;
    try {
        archive::compressFile(rutaExportada(true), rutaExportada(false), nombreBase_ + ".MDB");
    } catch (const std::exception& e) {
        fallo = textoDe(e);
    }
    // A value that does not fit is told before the compression's own failure, as when it was
    // found while copying.
    if (!comprobada(tarea))
        return;
    if (fallo.isEmpty() && BorrarOriginal && !QFile::remove(rutaExportada(true)))
        fallo = QString("No se puede borrar el archivo '%1'.").arg(rutaExportada(true));
    if (!fallo.isEmpty()) {
        fallar(tarea, QStringLiteral("Compresion"), fallo);
        return;
    }
    emit Estado(tarea, kHecho, kSinRegistros);
}

void Exportador::Copiar(bool Original)
{
    if (error_ != 0)
        return;
    const short tarea = ++tarea_;
    emit Estado(tarea, QStringLiteral("Copiando"), kSinRegistros);
    QCoreApplication::processEvents();
    if (!comprobada(tarea))
        return;
    const QString destino = destino_ + nombreBase_ + (Original ? ".MDB" : ".ZIP");
    try {
        ponerEnDestino(rutaExportada(Original), destino);
    } catch (const std::exception& e) {
        fallar(tarea, destino.toUpper(), textoDe(e));
        return;
    }
    borrarCarpeta();
    emit Estado(tarea, kHecho, kSinRegistros);
}

void Exportador::fallar(short tarea, const QString& titulo, const QString& texto)
{
    if (tarea > 0)
        emit Estado(tarea, kError, kSinRegistros);
    mostrarMensaje(texto, ui::MessageIcon::Critical, titulo);
    error_ = -1;
    comprobaciones_.reset();  // waits for the checks still reading the database
    borrarCarpeta();
}

void Exportador::borrarCarpeta()
{
    if (!carpeta_.isEmpty() && QFileInfo::exists(carpeta_))
        QDir(carpeta_).removeRecursively();  // what cannot be removed is cleared by the next export
}
