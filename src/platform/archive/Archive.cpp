#include "platform/archive/Archive.h"

#include "platform/shell/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <libdeflate.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

namespace archive {

namespace {

constexpr int kCompressionLevel = 3;
// The whole-file compressor's level: as small a file as zlib's level 3, in a third of its time.
constexpr int kWholeFileLevel = 1;

QString nativo(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

[[noreturn]] void rechazar(const QString& mensaje) { throw ArchiveError(kExtractionTitle, mensaje); }

[[noreturn]] void rechazarCrc()
{
    rechazar(QStringLiteral("El contenido del archivo comprimido no pasa la verificación (CRC): el archivo está dañado."));
}

[[noreturn]] void rechazarDanado()
{
    rechazar(QStringLiteral("El archivo no es un archivo comprimido válido o está dañado."));
}

// Owns an open archive; discarding never writes.
class Zip {
public:
    explicit Zip(zip_t* za) : za_(za) {}
    ~Zip()
    {
        if (za_)
            zip_discard(za_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    zip_t* get() const { return za_; }
    void reset(zip_t* za) { za_ = za; }
    // Hands the archive to zip_close; the handle is gone either way unless closing failed.
    bool close()
    {
        if (zip_close(za_) != 0)
            return false;
        za_ = nullptr;
        return true;
    }

private:
    zip_t* za_;
};

// What is wrong with an entry's name, checked as bytes; empty when it is a bare file name.
// Compression refuses the same names, so what this program writes it can read back.
QString problemaNombre(const QByteArray& nombre)
{
    if (nombre.isEmpty())
        return QStringLiteral("El archivo comprimido contiene un archivo sin nombre.");
    for (char c : nombre) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return QStringLiteral("El nombre del archivo contenido tiene caracteres de control.");
    }
    const bool unidad = nombre.size() >= 2 && nombre[1] == ':' && std::isalpha(static_cast<unsigned char>(nombre[0]));
    if (nombre.startsWith('/') || nombre.startsWith('\\') || unidad)
        return QStringLiteral("El archivo comprimido contiene una ruta absoluta en lugar de un nombre de archivo.");
    QByteArray partes = nombre;
    partes.replace('\\', '/');
    if (partes.split('/').contains(".."))
        return QStringLiteral("El archivo comprimido contiene un nombre que sale de su carpeta (\"..\").");
    if (nombre.contains('\\'))
        return QStringLiteral("El nombre del archivo contenido tiene una barra invertida (\\).");
    if (nombre.contains('/') || nombre == ".")
        return QStringLiteral("El archivo comprimido contiene carpetas; debe contener un solo archivo, sin carpetas.");
    return {};
}

// A link or other special file recorded by a Unix tool in the entry's external attributes.
void revisarTipo(zip_t* za)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(za, 0, 0, &sistema, &atributos) != 0)
        rechazarDanado();
    if (sistema != ZIP_OPSYS_UNIX)
        return;
    const zip_uint32_t tipo = (atributos >> 16) & S_IFMT;
    if (tipo == S_IFLNK)
        rechazar(QStringLiteral("El archivo comprimido contiene un enlace en lugar de un archivo."));
    if (tipo != 0 && tipo != S_IFREG)
        rechazar(QStringLiteral("El archivo comprimido contiene un elemento que no es un archivo común."));
}

// A size for the user, rounded up: an entry one byte over the limit does not read as equal to it.
QString tamanio(qint64 bytes)
{
    constexpr qint64 kb = 1024, mb = 1024 * 1024;
    if (bytes >= mb)
        return QStringLiteral("%1 MB").arg((bytes + mb - 1) / mb);
    if (bytes >= kb)
        return QStringLiteral("%1 KB").arg((bytes + kb - 1) / kb);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Opens zipPath read-only and checks its one entry; fills `datos` with the entry's stat.
EntryInfo abrirYRevisar(Zip& zip, const QString& zipPath, qint64 maxSize, zip_stat_t& datos)
{
    const QFileInfo info(zipPath);
    if (!info.exists())
        rechazar(QStringLiteral("No se encuentra el archivo \"%1\".").arg(nativo(zipPath)));
    if (!info.isFile() || info.size() == 0)
        rechazarDanado();
    int codigo = 0;
    zip_t* za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!za) {
        if (codigo == ZIP_ER_OPEN || codigo == ZIP_ER_READ)
            rechazar(QStringLiteral("No se puede leer el archivo \"%1\".").arg(nativo(zipPath)));
        rechazarDanado();
    }
    zip.reset(za);

    const zip_int64_t entradas = zip_get_num_entries(za, 0);
    if (entradas != 1)
        rechazar(QStringLiteral("El archivo comprimido debe contener un solo archivo y contiene %1.").arg(entradas));

    const char* crudo = zip_get_name(za, 0, ZIP_FL_ENC_RAW);
    if (!crudo)
        rechazarDanado();
    if (const QString problema = problemaNombre(QByteArray(crudo)); !problema.isEmpty())
        rechazar(problema);
    revisarTipo(za);

    zip_stat_init(&datos);
    if (zip_stat_index(za, 0, 0, &datos) != 0)
        rechazarDanado();
    const zip_uint64_t necesarios = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_CRC;
    if ((datos.valid & necesarios) != necesarios)
        rechazarDanado();
    if (datos.encryption_method != ZIP_EM_NONE)
        rechazar(QStringLiteral("El archivo comprimido está protegido con contraseña (cifrado) y no se puede descomprimir."));
    if (datos.comp_method != ZIP_CM_STORE && datos.comp_method != ZIP_CM_DEFLATE)
        rechazar(QStringLiteral("El archivo comprimido usa un método de compresión no admitido."));
    if (datos.size > static_cast<zip_uint64_t>(maxSize))
        rechazar(QStringLiteral("El archivo contenido ocupa %1, más que el máximo admitido de %2.")
                     .arg(tamanio(static_cast<qint64>(qMin<zip_uint64_t>(datos.size, INT64_MAX))), tamanio(maxSize)));

    const char* nombre = zip_get_name(za, 0, ZIP_FL_ENC_GUESS);
    return {QString::fromUtf8(nombre ? nombre : crudo), static_cast<qint64>(datos.size)};
}

// How the whole-file form of compressFile ended.
enum class Entero { hecho, noSeLee, noSeEscribe, otraForma };

void poner16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

void poner32(QByteArray& b, quint32 v)
{
    poner16(b, v & 0xffff);
    poner16(b, v >> 16);
}

// A read-only map of a whole file, unmapped and closed on leaving.
class Mapa {
public:
    explicit Mapa(const QString& ruta) : fd_(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~Mapa()
    {
        if (datos_ != MAP_FAILED)
            ::munmap(datos_, tamanio_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    Mapa(const Mapa&) = delete;
    Mapa& operator=(const Mapa&) = delete;
    bool abierto() const { return fd_ >= 0; }
    // Maps the file when its size fits the ZIP's 32-bit fields; false otherwise.
    bool mapear()
    {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size >= 0xffffffffLL)
            return false;
        tamanio_ = size_t(st.st_size);
        modo_ = st.st_mode;
        modificado_ = st.st_mtime;
        datos_ = ::mmap(nullptr, tamanio_, PROT_READ, MAP_PRIVATE, fd_, 0);
        return datos_ != MAP_FAILED;
    }
    const unsigned char* datos() const { return static_cast<const unsigned char*>(datos_); }
    size_t tamanio() const { return tamanio_; }
    mode_t modo() const { return modo_; }
    time_t modificado() const { return modificado_; }

private:
    int fd_;
    void* datos_ = MAP_FAILED;
    size_t tamanio_ = 0;
    mode_t modo_ = 0;
    time_t modificado_ = 0;
};

// The archive written in one pass into `destino`: the source mapped whole and deflated at once,
// then one local header, the data, the central directory and its end, laid out as libzip lays
// out its own. A source that is empty, of 4 GB or more or that cannot be mapped takes the
// streamed form (otraForma).
Entero comprimirEntero(const QString& origen, const QString& destino, const QString& entryName)
{
    Mapa mapa(origen);
    if (!mapa.abierto())
        return Entero::noSeLee;
    if (!mapa.mapear())
        return Entero::otraForma;
    ::madvise(const_cast<unsigned char*>(mapa.datos()), mapa.tamanio(), MADV_SEQUENTIAL);

    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compresor(
        libdeflate_alloc_compressor(kWholeFileLevel), libdeflate_free_compressor);
    if (!compresor)
        return Entero::otraForma;
    const size_t cota = libdeflate_deflate_compress_bound(compresor.get(), mapa.tamanio());
    if (cota >= 0xffffffffULL)
        return Entero::otraForma;
    // Left unset: only the pages the compressor writes are taken.
    const std::unique_ptr<unsigned char[]> salida(new (std::nothrow) unsigned char[cota]);
    if (!salida)
        return Entero::otraForma;
    const size_t comprimido =
        libdeflate_deflate_compress(compresor.get(), mapa.datos(), mapa.tamanio(), salida.get(), cota);
    if (comprimido == 0)
        return Entero::otraForma;
    const quint32 crc = quint32(crc32(crc32(0L, Z_NULL, 0), mapa.datos(), uInt(mapa.tamanio())));

    // The file's time of change, local, in the DOS form of the headers.
    const QDateTime cambio = QDateTime::fromSecsSinceEpoch(mapa.modificado());
    const QDate dia = cambio.date();
    const QTime hora = cambio.time();
    const quint32 fecha = dia.year() < 1980 ? (1 << 5 | 1)
                                            : quint32((dia.year() - 1980) << 9 | dia.month() << 5 | dia.day());
    const quint32 horaDos = dia.year() < 1980 ? 0 : quint32(hora.hour() << 11 | hora.minute() << 5 | hora.second() / 2);
    const QByteArray nombre = entryName.toUtf8();
    const bool ascii = std::all_of(nombre.cbegin(), nombre.cend(), [](char c) { return uchar(c) < 0x80; });
    const quint32 marcas = ascii ? 0 : 0x0800;  // a name in UTF-8

    // The fields the local header and the central directory share.
    QByteArray comunes;
    poner16(comunes, 20);  // version needed: deflate
    poner16(comunes, marcas);
    poner16(comunes, 8);  // deflate
    poner16(comunes, horaDos);
    poner16(comunes, fecha);
    poner32(comunes, crc);
    poner32(comunes, quint32(comprimido));
    poner32(comunes, quint32(mapa.tamanio()));
    poner16(comunes, quint32(nombre.size()));
    poner16(comunes, 0);  // extra field

    QByteArray local;
    poner32(local, 0x04034b50);
    local += comunes + nombre;

    QByteArray central;
    poner32(central, 0x02014b50);
    poner16(central, 3 << 8 | 63);  // made on Unix
    central += comunes;
    poner16(central, 0);  // comment
    poner16(central, 0);  // disk
    poner16(central, 0);  // internal attributes
    poner32(central, quint32(mapa.modo()) << 16);
    poner32(central, 0);  // the local header's offset
    central += nombre;
    QByteArray fin;
    poner32(fin, 0x06054b50);
    poner16(fin, 0);
    poner16(fin, 0);
    poner16(fin, 1);
    poner16(fin, 1);
    poner32(fin, quint32(central.size()));
    poner32(fin, quint32(local.size() + comprimido));
    poner16(fin, 0);
    if (quint64(local.size()) + comprimido + quint64(central.size()) >= 0xffffffffULL)
        return Entero::otraForma;

    QFile archivo(destino);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || archivo.write(local) != local.size() ||
        archivo.write(reinterpret_cast<const char*>(salida.get()), qint64(comprimido)) != qint64(comprimido) ||
        archivo.write(central + fin) != central.size() + fin.size() || !archivo.flush())
        return Entero::noSeEscribe;
    archivo.close();
    return archivo.error() == QFileDevice::NoError ? Entero::hecho : Entero::noSeEscribe;
}

}  // namespace

void compressFile(const QString& sourceFile, const QString& zipPath, const QString& entryName)
{
    auto fallar = [](const QString& mensaje) { throw ArchiveError(kCompressionTitle, mensaje); };
    if (!problemaNombre(entryName.toUtf8()).isEmpty())
        fallar(QStringLiteral("\"%1\" no sirve como nombre del archivo contenido: debe ser un nombre "
                              "de archivo simple, sin carpetas ni caracteres de control.")
                   .arg(entryName));
    if (!QFileInfo(sourceFile).isFile())
        fallar(QStringLiteral("No se encuentra el archivo a comprimir \"%1\".").arg(nativo(sourceFile)));
    const QString noSeEscribe =
        QStringLiteral("No se pudo crear el archivo comprimido \"%1\". Verifique que la carpeta exista, "
                       "que tenga permiso de escritura y espacio libre.")
            .arg(nativo(zipPath));

    // The archive is finished under a temporary name beside the target, then renamed over it.
    const QFileInfo destino(zipPath);
    QTemporaryFile temporal(destino.absolutePath() + "/." + destino.fileName() + ".XXXXXX");
    if (!temporal.open())
        fallar(noSeEscribe);
    temporal.close();
    const QByteArray rutaTemporal = QFile::encodeName(temporal.fileName());

    switch (comprimirEntero(sourceFile, temporal.fileName(), entryName)) {
    case Entero::hecho:
        break;
    case Entero::noSeLee:
        fallar(QStringLiteral("No se puede leer el archivo a comprimir \"%1\".").arg(nativo(sourceFile)));
        break;
    case Entero::noSeEscribe:
        fallar(noSeEscribe);
        break;
    case Entero::otraForma: {
        int codigo = 0;
        zip_t* za = zip_open(rutaTemporal.constData(), ZIP_TRUNCATE, &codigo);
        if (!za)
            fallar(noSeEscribe);
        Zip zip(za);
        zip_source_t* origen = zip_source_file(za, QFile::encodeName(sourceFile).constData(), 0, -1);
        if (!origen)
            fallar(QStringLiteral("No se puede leer el archivo a comprimir \"%1\".").arg(nativo(sourceFile)));
        const zip_int64_t indice = zip_file_add(za, entryName.toUtf8().constData(), origen, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            zip_source_free(origen);
            fallar(noSeEscribe);
        }
        if (zip_set_file_compression(za, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, kCompressionLevel) != 0)
            fallar(noSeEscribe);
        if (!zip.close())
            fallar(noSeEscribe);
        break;
    }
    }

    // On disk and private to the user before it replaces the old file.
    QFile hecho(temporal.fileName());
    if (!hecho.open(QIODevice::ReadWrite) || ::fsync(hecho.handle()) != 0)
        fallar(noSeEscribe);
    hecho.close();
    if (!shell::makeOwnerOnly(temporal.fileName()))
        fallar(noSeEscribe);
    if (std::rename(rutaTemporal.constData(), QFile::encodeName(zipPath).constData()) != 0)
        fallar(noSeEscribe);
}

EntryInfo inspectSingleEntry(const QString& zipPath, qint64 maxSize)
{
    Zip zip(nullptr);
    zip_stat_t datos;
    return abrirYRevisar(zip, zipPath, maxSize, datos);
}

EntryInfo extractSingleEntry(const QString& zipPath, const QString& targetFile, qint64 maxSize)
{
    Zip zip(nullptr);
    zip_stat_t datos;
    const EntryInfo entrada = abrirYRevisar(zip, zipPath, maxSize, datos);
    const QString noCoincide =
        QStringLiteral("El contenido del archivo comprimido no coincide con el tamaño declarado: el archivo está dañado.");

    zip_file_t* leido = zip_fopen_index(zip.get(), 0, 0);
    if (!leido)
        rechazarDanado();
    struct Cierre {
        zip_file_t* f;
        ~Cierre() { zip_fclose(f); }
    } cierre{leido};

    QSaveFile salida(targetFile);
    const QString noSeEscribe =
        QStringLiteral("No se pudo escribir el archivo \"%1\". Verifique que la carpeta exista, "
                       "que tenga permiso de escritura y espacio libre.")
            .arg(nativo(targetFile));
    if (!salida.open(QIODevice::WriteOnly) || !shell::makeOwnerOnly(salida))
        rechazar(noSeEscribe);

    // Never more than one byte past the declared size is read.
    const qint64 declarado = static_cast<qint64>(datos.size);
    QByteArray bloque(256 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const qint64 pedir = qMin<qint64>(bloque.size(), declarado - total + 1);
        const zip_int64_t n = zip_fread(leido, bloque.data(), static_cast<zip_uint64_t>(pedir));
        if (n < 0) {
            const int codigo = zip_error_code_zip(zip_file_get_error(leido));
            if (codigo == ZIP_ER_CRC)
                rechazarCrc();
            if (codigo == ZIP_ER_INCONS || codigo == ZIP_ER_EOF)
                rechazar(noCoincide);
            rechazarDanado();
        }
        if (n == 0)
            break;
        total += n;
        if (total > declarado)
            rechazar(noCoincide);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bloque.constData()), static_cast<uInt>(n));
        if (salida.write(bloque.constData(), n) != n)
            rechazar(noSeEscribe);
    }
    if (total != declarado)
        rechazar(noCoincide);
    if (crc != datos.crc)
        rechazarCrc();
    if (!salida.commit())
        rechazar(noSeEscribe);
    return entrada;
}

}  // namespace archive
