#include "platform/archive/Archive.h"

#include "platform/shell/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTemporaryFile>

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zip.h>

namespace archive {

namespace {

constexpr int kCompressionLevel = 3;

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

// How the streamed form of compressFile ended.
enum class Flujo { hecho, noSeLee, noSeEscribe, otraForma };

void poner16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

void poner32(QByteArray& b, quint32 v)
{
    poner16(b, v & 0xffff);
    poner16(b, v >> 16);
}

// A file open for reading, closed on leaving.
class Descriptor {
public:
    explicit Descriptor(const QString& ruta) : fd_(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The source is deflated in pieces of 256 KB on a few threads, while this one reads the pieces
// ahead and writes the deflated ones in order. Each piece is deflated alone by ISA-L at its
// level 1 (a file about 3% larger than zlib's level 1 gives, in a sixth of the time) and ends at
// a byte boundary, the last one ends the stream: the pieces' output, in order, is one deflate
// stream. Small pieces keep the memory the threads touch small (a piece of 1 MB made a school of
// 5,000 students slower than one thread); the archive comes out no larger.
constexpr qsizetype kPieza = 1 << 18;
// A piece that does not shrink is stored: its size and a few bytes a block of 64 KB.
constexpr qsizetype kSalidaPieza = kPieza + kPieza / 64 + 4096;

class Pieza {
public:
    Pieza()
        : entrada_(new unsigned char[kPieza]), salida_(new unsigned char[kSalidaPieza]),
          nivel_(new unsigned char[ISAL_DEF_LVL1_DEFAULT])
    {
    }
    unsigned char* entrada() { return entrada_.get(); }
    const char* salida() const { return reinterpret_cast<const char*>(salida_.get()); }

    qint64 leidos = 0;
    bool ultima = false;
    qint64 hechos = -1;  // the deflated bytes, -1 when the piece could not be deflated
    QSemaphore hecha;    // released once deflated

    void deflactar()
    {
        isal_zstream z;
        isal_deflate_stateless_init(&z);
        z.level = 1;
        z.level_buf = nivel_.get();
        z.level_buf_size = ISAL_DEF_LVL1_DEFAULT;
        z.gzip_flag = IGZIP_DEFLATE;
        z.flush = ultima ? NO_FLUSH : FULL_FLUSH;
        z.end_of_stream = ultima ? 1 : 0;
        z.next_in = entrada_.get();
        z.avail_in = uint32_t(leidos);
        z.next_out = salida_.get();
        z.avail_out = uint32_t(kSalidaPieza);
        hechos = isal_deflate_stateless(&z) == COMP_OK && z.avail_in == 0 ? qint64(z.total_out) : -1;
        hecha.release();
    }

private:
    std::unique_ptr<unsigned char[]> entrada_;
    std::unique_ptr<unsigned char[]> salida_;
    std::unique_ptr<unsigned char[]> nivel_;
};

// The threads that deflate the pieces; they are waited for when it goes, whatever was handed over.
class Deflactores {
public:
    explicit Deflactores(int hilos) { hilos_.setMaxThreadCount(hilos); }
    ~Deflactores() { hilos_.waitForDone(); }
    Deflactores(const Deflactores&) = delete;
    Deflactores& operator=(const Deflactores&) = delete;
    void deflactar(Pieza& pieza) { hilos_.start([&pieza] { pieza.deflactar(); }); }

private:
    QThreadPool hilos_;
};

// The archive written in one pass into `destino`: the source read in pieces and deflated as it
// is read, each deflated piece written at once, so neither the source nor its deflated copy is
// held whole; one local header (its sizes and CRC filled in once known), the data, the central
// directory and its end, laid out as libzip lays out its own. A source that is empty or of 4 GB
// or more takes libzip's form (otraForma).
Flujo comprimirEnFlujo(const QString& origen, const QString& destino, const QString& entryName)
{
    Descriptor entrada(origen);
    if (entrada.fd() < 0)
        return Flujo::noSeLee;
    struct stat st {};
    if (::fstat(entrada.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        return Flujo::noSeLee;
    if (st.st_size <= 0 || st.st_size >= 0xffffffffLL)
        return Flujo::otraForma;
    const quint64 tamanio = quint64(st.st_size);

    // The file's time of change, local, in the DOS form of the headers.
    const QDateTime cambio = QDateTime::fromSecsSinceEpoch(st.st_mtime);
    const QDate dia = cambio.date();
    const QTime hora = cambio.time();
    const quint32 fecha = dia.year() < 1980 ? (1 << 5 | 1)
                                            : quint32((dia.year() - 1980) << 9 | dia.month() << 5 | dia.day());
    const quint32 horaDos = dia.year() < 1980 ? 0 : quint32(hora.hour() << 11 | hora.minute() << 5 | hora.second() / 2);
    const QByteArray nombre = entryName.toUtf8();
    const bool ascii = std::all_of(nombre.cbegin(), nombre.cend(), [](char c) { return uchar(c) < 0x80; });
    const quint32 marcas = ascii ? 0 : 0x0800;  // a name in UTF-8

    // The fields the local header and the central directory share.
    const auto comunes = [&](quint32 crc, quint32 comprimido) {
        QByteArray b;
        poner16(b, 20);  // version needed: deflate
        poner16(b, marcas);
        poner16(b, 8);  // deflate
        poner16(b, horaDos);
        poner16(b, fecha);
        poner32(b, crc);
        poner32(b, comprimido);
        poner32(b, quint32(tamanio));
        poner16(b, quint32(nombre.size()));
        poner16(b, 0);  // extra field
        return b;
    };
    const auto local = [&](quint32 crc, quint32 comprimido) {
        QByteArray b;
        poner32(b, 0x04034b50);
        return b + comunes(crc, comprimido) + nombre;
    };

    QFile archivo(destino);
    // The local header goes first as a place holder of its own size.
    const QByteArray reserva = local(0, 0);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || archivo.write(reserva) != reserva.size())
        return Flujo::noSeEscribe;
    const int hilos = qBound(1, QThread::idealThreadCount(), 4);
    std::vector<std::unique_ptr<Pieza>> piezas;
    for (int i = 0; i < hilos + 2; ++i)
        piezas.push_back(std::make_unique<Pieza>());
    Deflactores deflactores(hilos);  // after the pieces: gone, and so waited for, before them
    // The CRC by ISA-L too: the same sum as the ZIP format's, at a tenth of zlib's instructions.
    quint32 crc = 0;
    quint64 total = 0;
    quint64 comprimido = 0;
    size_t leidas = 0, escritas = 0;
    for (bool ultima = false; !ultima || escritas < leidas;) {
        if (!ultima && leidas - escritas < piezas.size()) {
            Pieza& pieza = *piezas[leidas % piezas.size()];
            const ssize_t n = ::read(entrada.fd(), pieza.entrada(), size_t(kPieza));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return Flujo::noSeLee;
            }
            total += quint64(n);
            // A file that changed size while read would not match its header.
            if (total > tamanio || (n == 0 && total != tamanio))
                return Flujo::noSeLee;
            ultima = total == tamanio;
            crc = crc32_gzip_refl(crc, pieza.entrada(), quint64(n));
            pieza.leidos = n;
            pieza.ultima = ultima;
            deflactores.deflactar(pieza);
            ++leidas;
            continue;
        }
        Pieza& pieza = *piezas[escritas % piezas.size()];
        pieza.hecha.acquire();
        if (pieza.hechos < 0)
            return Flujo::otraForma;
        if (archivo.write(pieza.salida(), pieza.hechos) != pieza.hechos)
            return Flujo::noSeEscribe;
        comprimido += quint64(pieza.hechos);
        ++escritas;
    }

    QByteArray central;
    poner32(central, 0x02014b50);
    poner16(central, 3 << 8 | 63);  // made on Unix
    central += comunes(crc, quint32(comprimido));
    poner16(central, 0);  // comment
    poner16(central, 0);  // disk
    poner16(central, 0);  // internal attributes
    poner32(central, quint32(st.st_mode) << 16);
    poner32(central, 0);  // the local header's offset
    central += nombre;
    const QByteArray cabecera = local(crc, quint32(comprimido));
    QByteArray fin;
    poner32(fin, 0x06054b50);
    poner16(fin, 0);
    poner16(fin, 0);
    poner16(fin, 1);
    poner16(fin, 1);
    poner32(fin, quint32(central.size()));
    poner32(fin, quint32(cabecera.size() + comprimido));
    poner16(fin, 0);
    if (quint64(cabecera.size()) + comprimido + quint64(central.size()) >= 0xffffffffULL)
        return Flujo::otraForma;

    if (archivo.write(central + fin) != central.size() + fin.size() || !archivo.seek(0) ||
        archivo.write(cabecera) != cabecera.size() || !archivo.flush())
        return Flujo::noSeEscribe;
    archivo.close();
    return archivo.error() == QFileDevice::NoError ? Flujo::hecho : Flujo::noSeEscribe;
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

    switch (comprimirEnFlujo(sourceFile, temporal.fileName(), entryName)) {
    case Flujo::hecho:
        break;
    case Flujo::noSeLee:
        fallar(QStringLiteral("No se puede leer el archivo a comprimir \"%1\".").arg(nativo(sourceFile)));
        break;
    case Flujo::noSeEscribe:
        fallar(noSeEscribe);
        break;
    case Flujo::otraForma: {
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
    const QString noSeEscribe =
        QStringLiteral("No se pudo escribir el archivo \"%1\". Verifique que la carpeta exista, "
                       "que tenga permiso de escritura y espacio libre.")
            .arg(nativo(targetFile));

    // A deflated entry is read as stored bytes and inflated here, its CRC computed as it inflates;
    // a stored one is read through libzip, which checks its CRC.
    const bool inflar = datos.comp_method == ZIP_CM_DEFLATE;
    if (inflar && !(datos.valid & ZIP_STAT_COMP_SIZE))
        rechazarDanado();
    zip_file_t* leido = zip_fopen_index(zip.get(), 0, inflar ? ZIP_FL_COMPRESSED : 0);
    if (!leido)
        rechazarDanado();
    struct Cierre {
        zip_file_t* f;
        ~Cierre() { zip_fclose(f); }
    } cierre{leido};
    const auto leer = [&](unsigned char* destino, qint64 pedir) {
        const zip_int64_t n = zip_fread(leido, destino, static_cast<zip_uint64_t>(pedir));
        if (n < 0) {
            const int codigo = zip_error_code_zip(zip_file_get_error(leido));
            if (codigo == ZIP_ER_CRC)
                rechazarCrc();
            if (codigo == ZIP_ER_INCONS || codigo == ZIP_ER_EOF)
                rechazar(noCoincide);
            rechazarDanado();
        }
        return qint64(n);
    };

    // The bytes go to a private file beside the target, renamed over it only when complete. It is
    // not forced to disk: an extraction lost in a crash is made again from its archive.
    const QFileInfo destino(targetFile);
    QTemporaryFile temporal(destino.absolutePath() + "/." + destino.fileName() + ".XXXXXX");
    if (!temporal.open() || !shell::makeOwnerOnly(temporal))
        rechazar(noSeEscribe);
    const auto escribir = [&](const unsigned char* bytes, qint64 n) {
        if (temporal.write(reinterpret_cast<const char*>(bytes), n) != n)
            rechazar(noSeEscribe);
    };

    // Never more than one byte past the declared size is written.
    const qint64 declarado = static_cast<qint64>(datos.size);
    constexpr qint64 kBloque = 1 << 20;
    const std::unique_ptr<unsigned char[]> entradaBytes(new unsigned char[kBloque]);
    const std::unique_ptr<unsigned char[]> salida(new unsigned char[kBloque]);
    qint64 total = 0;
    quint32 crc = 0;
    if (inflar) {
        auto estado = std::make_unique<inflate_state>();
        isal_inflate_init(estado.get());
        estado->crc_flag = ISAL_GZIP_NO_HDR;
        qint64 quedan = static_cast<qint64>(datos.comp_size);
        while (estado->block_state != ISAL_BLOCK_FINISH) {
            if (estado->avail_in == 0 && quedan > 0) {
                const qint64 n = leer(entradaBytes.get(), qMin(quedan, kBloque));
                if (n == 0)
                    rechazar(noCoincide);
                quedan -= n;
                estado->next_in = entradaBytes.get();
                estado->avail_in = uint32_t(n);
            }
            // Without input left the stream may still have bytes to give from what it has read.
            const bool sinEntrada = estado->avail_in == 0;
            estado->next_out = salida.get();
            estado->avail_out = uint32_t(qMin(kBloque, declarado - total + 1));
            if (isal_inflate(estado.get()) < 0)
                rechazarDanado();
            const qint64 hechos = qint64(estado->next_out - salida.get());
            total += hechos;
            if (total > declarado)
                rechazar(noCoincide);
            escribir(salida.get(), hechos);
            // The deflated data ends before its stream does.
            if (sinEntrada && hechos == 0 && estado->block_state != ISAL_BLOCK_FINISH)
                rechazar(noCoincide);
        }
        crc = estado->crc;
    } else {
        for (;;) {
            const qint64 n = leer(salida.get(), qMin<qint64>(kBloque, declarado - total + 1));
            if (n == 0)
                break;
            total += n;
            if (total > declarado)
                rechazar(noCoincide);
            crc = crc32_gzip_refl(crc, salida.get(), quint64(n));
            escribir(salida.get(), n);
        }
    }
    if (total != declarado)
        rechazar(noCoincide);
    if (crc != datos.crc)
        rechazarCrc();
    if (!temporal.flush())
        rechazar(noSeEscribe);
    temporal.close();
    if (std::rename(QFile::encodeName(temporal.fileName()).constData(), QFile::encodeName(targetFile).constData()) != 0)
        rechazar(noSeEscribe);
    temporal.setAutoRemove(false);
    return entrada;
}

}  // namespace archive
