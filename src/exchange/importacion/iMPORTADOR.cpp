#include "exchange/importacion/iMPORTADOR.h"

#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "exchange/importacion/ComprobacionArchivo.h"
#include "exchange/importacion/ContextoImportacion.h"
#include "exchange/importacion/ConversionImportacion.h"
#include "exchange/importacion/FusionImportacion.h"
#include "exchange/importacion/TraspasoImportacion.h"
#include "platform/archive/Archive.h"
#include "platform/db/MdbConverter.h"
#include "platform/db/OutsideDatabase.h"
#include "platform/db/Sql.h"
#include "platform/db/SyncAside.h"
#include "platform/shell/OwnerOnly.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kHecho = QStringLiteral("Hecho");
const QString kSinRegistros = QStringLiteral("-");
const QString kMaestro = QStringLiteral("MAESTRO ESTABLECIMIENTOS");

// The tables of a version-3.0 database, which carries no kind of its own.
const char* const kTablas30[] = {
    "ALUMNO",           "COD_TERMINALIDAD",          "DETALLE_CARGA_USUARIOS", "DOCUMENTACION",
    "ESTADISTICA_CARGA", "ESTADO_INSCRIPCION",       "INSCRIPCIONES",          "MAESTRO ESTABLECIMIENTOS",
    "SALUD_ALUM",       "SECCIONES",                 "TUTOR",                  "TUTOR_ALUMNO",
};

// The work tables an import may leave in the connection's temporary schema.
const char* const kTablasTrabajo[] = {
    "SECCIONES_IMP",         "ALUMNO_IMP",          "ALUMNO_CP",          "ALUMNO_ESPECIAL_CP",
    "INSCRIPCIONES_IMP",     "INSCRIPCIONES_TRANSITORIAS_IMP",            "INSCRIPCIONES_CP",
    "SECCIONES_CP",          "SECCIONES_VIEJAS",    "INSCRIP_SECCVIEJAS", "COD_TERMINALIDAD_IMP",
    "DOCENTE_IMP",           "SECCION_HORARIO_CP",  "SECCION_HORARIO_IMP", "SECCION_HORARIO_NUEVA_CP",
    "OTROS_PROGRAMAS_CP",    "PersonalPofa_CP",     "CargosPofa_CP",      "Otros_Cargos_Personal_CP",
    "Secciones_Cargos_Personal_CP", "INSCRIPCIONES_NUEVO_ID", "INSCRIPCIONES_NUEVAS",
};

// The page caches while the file is merged: the file, read once, through a small one; the
// working database's, which also bounds the memory of each sort (the indexes built again after
// a large copy), a quarter of the connection's own, which comes back afterwards.
class CachesDeImportacion {
public:
    explicit CachesDeImportacion(db::Database& base)
        : base_(base), propia_(base.scalar(QStringLiteral("PRAGMA main.cache_size")).toLongLong())
    {
        base_.execute(QStringLiteral("PRAGMA main.cache_size=-4096"));
        base_.execute("PRAGMA " + db::quoteIdentifier(kEsquemaArchivo) + ".cache_size=-1024");
    }
    ~CachesDeImportacion()
    {
        try {
            base_.execute("PRAGMA main.cache_size=" + QString::number(propia_));
        } catch (const std::exception&) {
            // Only a connection that no longer works refuses it.
        }
    }
    CachesDeImportacion(const CachesDeImportacion&) = delete;
    CachesDeImportacion& operator=(const CachesDeImportacion&) = delete;

private:
    db::Database& base_;
    qint64 propia_;
};

// A converter that failed has told the user itself: the import ends without a second message.
struct ConversionFallida {};

QString textoDe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->description();
    if (const auto* a = dynamic_cast<const archive::ArchiveError*>(&e))
        return a->message();
    return QString::fromUtf8(e.what());
}

// "A.B.ZIP" is not an archive: what follows the first dot must be "ZIP".
bool esArchivoZip(const QString& nombre)
{
    return nombre.section('.', 1).toUpper() == QStringLiteral("ZIP");
}

bool esVersion30(db::OutsideDatabase& archivo)
{
    QStringList tablas;
    for (const db::OutsideObject& o : archivo.objects())
        if (o.kind == db::ObjectKind::Table)
            tablas << o.name;
    for (const char* t : kTablas30)
        if (!tablas.contains(QString::fromLatin1(t), Qt::CaseInsensitive))
            return false;
    return true;
}

}  // namespace

// What Importar runs for a kind and a mode.
struct iMPORTADOR::Plan {
    enum class Via { propia, conversion30, conversion40, tercerCiclo, polimodal };
    Via via = Via::propia;
    SecuenciaImportacion secuencia = SecuenciaImportacion::actual;
    int nivel = 0;
    int modalidad = 0;
    bool traspaso() const { return via == Via::tercerCiclo || via == Via::polimodal; }
};

iMPORTADOR::iMPORTADOR(QObject* parent) : QObject(parent), carpeta_(carpetaImportacion())
{
    // What an import that did not end left behind goes before a new one begins.
    limpiarImportacion();
}

iMPORTADOR::~iMPORTADOR()
{
    limpiarImportacion();
}

QString iMPORTADOR::carpetaImportacion()
{
    return contexto().carpetaAplicacion + QStringLiteral("Import");
}

short iMPORTADOR::iniciarPaso(const QString& descripcion, const QString& registros)
{
    ++tarea_;
    emit Estado(tarea_, descripcion, registros);
    QCoreApplication::processEvents();
    return tarea_;
}

void iMPORTADOR::inicializar(const QString& nombre, const QString& origen)
{
    prepararArchivos(nombre, origen);
    if (error_ == 0)
        tipo_ = detectarTipo();
}

void iMPORTADOR::prepararArchivos(const QString& nombre, const QString& origen)
{
    // Only the bare name is used here: the copy goes into the import folder, nowhere else.
    const QString archivo = QFileInfo(nombre).fileName();
    rutaBase_ = carpeta_ + '/' + archivo.section('.', 0, 0) + QStringLiteral(".mdb");
    const short n = iniciarPaso(QStringLiteral("Copiando"), kSinRegistros);
    const QString fuente = agregarBarra(origen) + archivo;
    const QString copia = carpeta_ + '/' + archivo;
    if (!QFileInfo(fuente).isFile()) {
        fallar(n, QStringLiteral("Copia"), QString("No se encuentra el archivo «%1».").arg(fuente));
        return;
    }
    // The folder is the user's own; a refused file leaves nothing of it behind.
    if (!shell::makeOwnerOnlyFolder(carpeta_) || !shell::copyOwnerOnly(fuente, copia)) {
        fallar(n, QStringLiteral("Copia"),
               QString("No se puede copiar el archivo «%1» a la carpeta «%2».").arg(fuente, carpeta_));
        return;
    }
    emit Estado(n, kHecho, kSinRegistros);
    descomprimirArchivo(archivo);
}

void iMPORTADOR::descomprimirArchivo(const QString& nombre)
{
    const short n = iniciarPaso(QStringLiteral("Descomprimiendo"), kSinRegistros);
    const QString copia = carpeta_ + '/' + nombre;
    const QString base = QFileInfo(rutaBase_).fileName();
    try {
        if (esArchivoZip(nombre)) {
            // Only the entry named as the archive is the exchange database; an archive holding
            // another one gives no database, and the file is refused as not of the format.
            const archive::EntryInfo entrada = archive::inspectSingleEntry(copia);
            if (entrada.name.compare(nombre.section('.', 0, 0) + QStringLiteral(".MDB"), Qt::CaseInsensitive) == 0)
                archive::extractSingleEntry(copia, rutaBase_);
            QFile::remove(copia);
        } else if (nombre != base && nombre.compare(base, Qt::CaseInsensitive) == 0) {
            // A database chosen directly is read as copied ("X.MDB" is "X.mdb").
            QFile::rename(copia, rutaBase_);
        }
    } catch (const archive::ArchiveError& e) {
        fallar(n, e.title(), e.message());
        return;
    }
    emit Estado(n, kHecho, kSinRegistros);
}

short iMPORTADOR::detectarTipo()
{
    const short n = iniciarPaso(QStringLiteral("Verificando"), QStringLiteral("..."));
    short tipo = -1;
    // A file of the earlier versions' engine is converted, whole, into the private folder first,
    // within the size of an archive's entry: every check reads the conversion as it reads any
    // outside file. One that cannot be read is refused with the reason.
    QString leida = rutaBase_;
    if (db::isOldEngineFile(rutaBase_)) {
        leida = carpeta_ + QStringLiteral("/convertida.db");
        try {
            db::convertMdb(rutaBase_, leida, QString(), archive::kMaxEntrySize);
        } catch (const db::DbError& e) {
            fallar(n, QStringLiteral("Importación"), e.description());
            return -1;
        }
    }
    try {
        // The soundness of the file is checked aside while it is read and merged; nothing of it
        // is kept before the check passed.
        archivo_ = db::OutsideDatabase::open(leida, carpeta_, db::OutsideDatabase::Check::Aside);
        verificacion_ = n;
        if (esVersion30(*archivo_)) {
            tipo = 4;
        } else {
            bool entero = false;
            tipo = leerPropiedad(*archivo_, QStringLiteral("TipoExportacion")).toString().toShort(&entero);
            if (!entero)
                return -1;
        }
        // Only a file of this version is merged as it came; any other kind changes the
        // window's mode, which a damaged file does not.
        if (tipo != 7 && tipo != 8)
            archivo_->awaitCheck();
    } catch (const std::exception&) {
        // A file that is missing, no database, damaged or without its kind: kind -1, which
        // Importar refuses as not of the format.
        archivo_.reset();
        return -1;
    }
    emit Estado(n, kHecho, kSinRegistros);
    return tipo;
}

iMPORTADOR::Plan iMPORTADOR::planificar(short Import) const
{
    using V = Plan::Via;
    using S = SecuenciaImportacion;
    const QString organizacion = establecimientoActual().idTipoOrganizacion();
    const bool media = organizacion.startsWith('M', Qt::CaseInsensitive);
    if (tipo_ == 4 && Import == 2)
        return {V::conversion30, S::v30};
    if (tipo_ == 1 && Import == 1)
        return {V::conversion40, S::v40};
    if (tipo_ == 5 && Import == 3) {
        if (organizacion.compare(QStringLiteral("BS"), Qt::CaseInsensitive) == 0)
            return {V::tercerCiclo, S::actual, 61, 0};
        if (media)
            return {V::tercerCiclo, S::actual, 60, 60};
        throw errorImportacion(kErrorOtroEstablecimiento);
    }
    if (tipo_ == 6 && Import == 4)
        return {V::propia, S::v41};
    if ((tipo_ == 8 || tipo_ == 7) && Import == 5)
        return {V::propia, S::actual};
    if (tipo_ == 9 && Import == 6) {
        if (media)
            return {V::polimodal, S::actual, 60, 63};
        throw errorImportacion(kErrorOtroEstablecimiento);
    }
    throw errorImportacion(kErrorFormato);
}

void iMPORTADOR::Importar(short Import, const QString& fechaI)
{
    // A copy or an extraction that failed has been told and cleaned up already.
    if (error_ != 0)
        return;
    db::Database& base = baseDatos();
    ContextoImportacion ctx(base, [this](short n, const QString& descripcion, const QString& registros) {
        emit Estado(n, descripcion, registros);
        QCoreApplication::processEvents();
    });
    ctx.tarea = tarea_;
    try {
        const Plan plan = planificar(Import);
        Establecimiento& escuela = establecimientoActual();
        ctx.clave = escuela.Clave();
        ctx.idTipoOrganizacion = escuela.idTipoOrganizacion();
        ctx.idRama = escuela.idRama();
        ctx.anioLectivo = retornarAnioLectivo();
        if (plan.traspaso()) {
            ctx.fechaInscripcion = QDate::fromString(fechaI, QStringLiteral("dd/MM/yyyy"));
            if (!ctx.fechaInscripcion.isValid())
                throw db::DbError(db::err::InvalidOperation, kFechaInscripcionInvalida);
        }
        ejecutar(plan, ctx);
    } catch (const ConversionFallida&) {
        tarea_ = ctx.tarea;
        emit Estado(tarea_, QStringLiteral("Error"), kSinRegistros);
        error_ = -1;
        limpiarImportacion();
        return;
    } catch (const std::exception& e) {
        tarea_ = ctx.tarea;
        // A damaged file is refused as not of the format, whatever step failed first on it.
        if (archivoSano()) {
            // A value that does not fit, found by the file's verification, may be what made a
            // merge fail: it is what the user is told.
            QString texto = valorRechazado();
            if (texto.isEmpty())
                texto = textoDe(e);
            else if (verificacion_ != tarea_)
                emit Estado(verificacion_, QStringLiteral("Error"), kSinRegistros);
            fallar(tarea_, QStringLiteral("Importación"), texto);
        } else {
            if (verificacion_ != tarea_)
                emit Estado(verificacion_, QStringLiteral("Error"), kSinRegistros);
            fallar(tarea_, QStringLiteral("Importación"), errorImportacion(kErrorFormato).description());
        }
        return;
    }
    tarea_ = ctx.tarea;
    limpiarImportacion();
}

bool iMPORTADOR::archivoSano()
{
    if (!archivo_)
        return true;
    try {
        archivo_->awaitCheck();
    } catch (const std::exception&) {
        // Damaged, or the check could not read it: the file is refused for it.
        return false;
    }
    return true;
}

QString iMPORTADOR::valorRechazado()
{
    if (valores_) {
        try {
            valores_->await();
        } catch (const std::exception& rechazo) {
            return textoDe(rechazo);
        }
    }
    return {};
}

void iMPORTADOR::ejecutar(const Plan& plan, ContextoImportacion& ctx)
{
    // A 3.0 database carries no version.
    if (plan.via != Plan::Via::conversion30)
        comprobarVersion(*archivo_);
    comprobarColumnas(*archivo_);
    // The working database attaches only files of its own text encoding.
    const bool utf8 = archivo_->scalar(QStringLiteral("PRAGMA encoding")).toString() == QStringLiteral("UTF-8");
    // A file rewritten into a copy first is read whole only once it is known sound.
    if (plan.via != Plan::Via::propia || !utf8)
        archivo_->awaitCheck();
    db::OutsideDatabase& leido = plan.via != Plan::Via::propia || !utf8 ? prepararCopia(plan, ctx) : *archivo_;

    QList<db::TableRead> lecturas;
    QString clave;
    if (plan.traspaso()) {
        lecturas = tablasLeidasOtroEstablecimiento();
    } else {
        lecturas = tablasLeidas(plan.secuencia, ctx);
        lecturas.prepend({kMaestro, {QStringLiteral("CLAVE")}});
        clave = ctx.clave;
    }
    if (&leido == archivo_.get()) {
        // A file merged as it came has its values checked on connections of their own while it
        // is merged; nothing of the merge is kept before they passed.
        comprobarFormaYEscuela(leido, ctx.base, lecturas, clave);
        valores_ = std::make_unique<db::ValueChecksAside>(leido.readPath(), controlesDelArchivo(leido, ctx.base, lecturas),
                                                          db::ValueChecksAside::Source::outside, leido.path());
    } else {
        comprobarArchivo(leido, ctx.base, lecturas, clave);
    }
    for (const db::TableRead& lectura : lecturas)
        ctx.tablasComprobadas << lectura.table;

    ctx.base.attachReadOnly(leido.readPath(), kEsquemaArchivo);
    adjunto_ = true;
    CachesDeImportacion caches(ctx.base);
    fusionar(plan, ctx);
    // The file is detached by the clean-up: the import has succeeded whatever that finds.
}

void iMPORTADOR::fusionar(const Plan& plan, ContextoImportacion& ctx)
{
    db::Transaction transaccion(ctx.base);
    {
        // What the merge writes goes on to the disk meanwhile: the commit waits for little.
        const db::SyncAside aDisco(ctx.base, std::chrono::milliseconds(100));
        if (plan.traspaso()) {
            Importar_OtroEstablecimiento(ctx);
        } else {
            switch (plan.secuencia) {
            case SecuenciaImportacion::actual:
                importarActual(ctx);
                break;
            case SecuenciaImportacion::v30:
                importar30(ctx);
                break;
            case SecuenciaImportacion::v40:
                Importar40(ctx);
                break;
            case SecuenciaImportacion::v41:
                Importar41(ctx);
                break;
            }
        }
        // Nothing of a damaged file, or of one holding a value that does not fit, is kept: their
        // checks end before the commit.
        archivo_->awaitCheck();
        if (valores_)
            valores_->await();
    }
    transaccion.commit();
}

db::OutsideDatabase& iMPORTADOR::prepararCopia(const Plan& plan, ContextoImportacion& ctx)
{
    const QString ruta = carpeta_ + QStringLiteral("/copia.db");
    {
        std::unique_ptr<db::Database> copia = crearCopiaTrabajo(*archivo_, ctx.base, ruta);
        switch (plan.via) {
        case Plan::Via::conversion30:
            if (!convertirBase30(*copia, ctx.base))
                throw ConversionFallida{};
            break;
        case Plan::Via::conversion40:
            if (!convertirBase40(*copia))
                throw ConversionFallida{};
            break;
        case Plan::Via::tercerCiclo:
            adaptarTercerCiclo(*copia, ctx, plan.nivel, plan.modalidad);
            break;
        case Plan::Via::polimodal:
            adaptarPolimodal(*copia, ctx, plan.nivel, plan.modalidad);
            break;
        case Plan::Via::propia:
            break;
        }
        copia->close();
    }
    copia_ = db::OutsideDatabase::open(ruta, carpeta_);
    return *copia_;
}

void iMPORTADOR::fallar(short tarea, const QString& titulo, const QString& texto)
{
    if (tarea > 0)
        emit Estado(tarea, QStringLiteral("Error"), kSinRegistros);
    error_ = -1;
    limpiarImportacion();
    // The extraction's box has no icon; the others are errors.
    const bool extraccion = titulo == archive::kExtractionTitle;
    mostrarMensaje(texto, extraccion ? ui::MessageIcon::None : ui::MessageIcon::Critical, titulo);
}

void iMPORTADOR::limpiarImportacion()
{
    // The checks still reading the file end before it goes.
    valores_.reset();
    try {
        db::Database& base = baseDatos();
        if (adjunto_) {
            adjunto_ = false;
            base.detach(kEsquemaArchivo);
        }
        for (const char* tabla : kTablasTrabajo)
            base.execute("DROP TABLE IF EXISTS temp." + db::quoteIdentifier(QString::fromLatin1(tabla)));
    } catch (const std::exception&) {
        // No working database is open (nothing was attached or made), or the file could not be
        // detached: the import folder still goes below, and the connection drops it when closed.
    }
    archivo_.reset();
    copia_.reset();
    if (QFileInfo::exists(carpeta_))
        QDir(carpeta_).removeRecursively();
}
