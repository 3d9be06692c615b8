/*
 * Checks compressFile, inspectSingleEntry and extractSingleEntry on real files in temporary
 * folders: that contents come back unchanged, that unsuitable archives are refused, and that a
 * failure leaves the folder as it was. The unsuitable archives are built with libzip from a list
 * of Entrada, and some are then altered byte by byte through parchear. esperarRechazo compares the
 * exact title and message, while archivosBajo shows what is left on disk afterwards. Where `unzip`
 * is installed, it serves as a second reader of the archives written.
 */
#include "platform/archive/Archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

// A file that cannot be opened gives the same empty result as a file of zero bytes.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any previous content. The file is closed on return, so the next step can read it
// complete. A failed ASSERT leaves this helper only; the calling test goes on.
void escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A small database-like file: a header and repeated rows, so deflate has work to do.
QByteArray contenidoBase(int filas = 400)
{
    // The literal ends at its terminator, so the zero byte that completes the 16-byte header is
    // appended apart.
    QByteArray b("SQLite format 3");
    b.append('\0');
    // The multiplier spreads the numbers without randomness: rows 0, 1 and 2 get 0, 919 and 838.
    // With 120000 rows, the largest count used here, the product stays below the limit of int.
    for (int i = 0; i < filas; ++i)
        b += "INSCRIPCION " + QByteArray::number(i * 7919 % 1000) + ";1002PP0015;2026\n";
    return b;
}

// A standard tool run on an archive: `unzip` with the arguments, its exit code and output;
// nothing without the tool.
std::optional<std::pair<int, QByteArray>> unzip(const QStringList& argumentos)
{
    // Looked up on every call; an empty result lets the caller skip its check on a machine without
    // the tool.
    const QString programa = QStandardPaths::findExecutable("unzip");
    if (programa.isEmpty())
        return std::nullopt;
    QProcess proceso;
    proceso.start(programa, argumentos);
    // Also false when the program could not start. The code -1 differs from the expected 0, so the
    // caller's comparison fails and shows this text.
    if (!proceso.waitForFinished())
        return std::make_pair(-1, QByteArray("unzip no terminó"));
    return std::make_pair(proceso.exitCode(), proceso.readAll());
}

// Every file under `carpeta`, relative, sorted: what an operation left behind.
QStringList archivosBajo(const QString& carpeta)
{
    // Hidden and system files are included so that a leftover temporary file shows under any name.
    // Folders are not listed, only the files in them.
    QStringList lista;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        lista << QDir(carpeta).relativeFilePath(it.next());
    // Folder order is not fixed, hence the sort. It is case-sensitive: "V50.ZIP" comes before
    // "base.MDB", and the expected lists are written that way.
    lista.sort();
    return lista;
}

// The defaults describe an ordinary deflated file, so a case names the trailing fields only as far
// as the one it changes.
struct Entrada {
    QByteArray nombre;
    QByteArray datos;
    zip_int32_t metodo = ZIP_CM_DEFLATE;
    zip_uint32_t modoUnix = 0;  // file type and mode for the external attributes; 0 leaves libzip's
    bool cifrada = false;
};

// Writes an archive with libzip exactly as described, names unchecked.
void armarZip(const QString& ruta, const std::vector<Entrada>& entradas)
{
    int codigo = 0;
    // Truncating discards whatever was at that path, so the archive holds just the entries given.
    zip_t* za = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    ASSERT_NE(za, nullptr);
    for (const Entrada& e : entradas) {
        // The final 0 tells libzip not to free the buffer. It reads these bytes as late as
        // zip_close, so `entradas` must stay alive and unchanged until then; that is why the loop
        // takes references, not copies.
        zip_source_t* src = zip_source_buffer(za, e.datos.constData(), static_cast<zip_uint64_t>(e.datos.size()), 0);
        ASSERT_NE(src, nullptr);
        // The raw flag passes the name's bytes as they are, which the cases with control
        // characters or odd separators need.
        const zip_int64_t i = zip_file_add(za, e.nombre.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << zip_strerror(za);
        const auto idx = static_cast<zip_uint64_t>(i);
        ASSERT_EQ(zip_set_file_compression(za, idx, e.metodo, 0), 0);
        if (e.modoUnix) {
            // The Unix mode goes in the upper 16 bits: a link with mode 0777 is 0xA1FF and is
            // stored as 0xA1FF0000.
            ASSERT_EQ(zip_file_set_external_attributes(za, idx, 0, ZIP_OPSYS_UNIX, e.modoUnix << 16), 0);
        }
        if (e.cifrada) {
            ASSERT_EQ(zip_file_set_encryption(za, idx, ZIP_EM_AES_256, "clave"), 0) << zip_strerror(za);
        }
    }
    // Compression and writing happen here, so an error in an entry's data can first appear at this
    // point.
    ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

// The bytes are read into memory before the temporary folder is removed at the end of the
// function.
QByteArray zipDe(const std::vector<Entrada>& entradas)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("armado.zip");
    armarZip(ruta, entradas);
    return leer(ruta);
}

// Offsets of the one entry's local header and central directory header.
int cabeceraLocal(const QByteArray& z) { return z.indexOf(QByteArray("PK\x03\x04", 4)); }
// Like the search for the local header, it takes the first match, so it suits an archive of one
// entry whose data does not contain the signature.
int cabeceraCentral(const QByteArray& z) { return z.indexOf(QByteArray("PK\x01\x02", 4)); }

// Offset of the entry's data, past its local header, name and extra field.
int datosLocales(const QByteArray& z)
{
    // The fixed part takes 30 bytes, with the name's length at offset 26 and the extra field's at
    // 28. For "V50.MDB" at the start of the archive and no extra field, the data begins at 30 + 7
    // + 0 = 37.
    const int local = cabeceraLocal(z);
    return local + 30 + qFromLittleEndian<quint16>(z.constData() + local + 26) +
           qFromLittleEndian<quint16>(z.constData() + local + 28);
}

// Zip numbers are little-endian, so the bytes are written in that order on any machine. The caller
// must give a position with room for the whole number.
void poner16(QByteArray& z, int pos, quint16 v) { qToLittleEndian(v, z.data() + pos); }
void poner32(QByteArray& z, int pos, quint32 v) { qToLittleEndian(v, z.data() + pos); }

// Fields of the local header; the central header holds the same ones 2 bytes later.
enum Campo { kBanderas = 6, kMetodo = 8, kCrcCampo = 14, kComprimido = 18, kTamanio = 22 };
struct Parche {
    Campo campo;
    quint32 valor;
};

// Patches fields in both headers, so the archive stays consistent with itself.
QByteArray parchear(QByteArray z, const std::vector<Parche>& parches)
{
    // `z` is a copy, so the caller's archive stays as it was.
    for (const Parche& p : parches) {
        // For kTamanio this gives offset 22 in the local header and 24 in the central one.
        for (int pos : {cabeceraLocal(z) + p.campo, cabeceraCentral(z) + p.campo + 2}) {
            // Flags and method are 2 bytes wide, the CRC and sizes 4. Writing 4 bytes over the
            // method would also overwrite the time field after it.
            if (p.campo == kBanderas || p.campo == kMetodo)
                poner16(z, pos, static_cast<quint16>(p.valor));
            else
                poner32(z, pos, p.valor);
        }
    }
    return z;
}

// The operation throws an ArchiveError with this box title and message.
void esperarRechazo(const std::function<void()>& operacion, const QString& titulo, const QString& mensaje)
{
    // An exception of another type is not caught here and makes the test fail by itself.
    try {
        operacion();
        ADD_FAILURE() << "no rechazó: " << mensaje.toStdString();
    } catch (const archive::ArchiveError& e) {
        EXPECT_EQ(e.title(), titulo);
        EXPECT_EQ(e.message(), mensaje);
    }
}

// These texts are compared in full with what the module reports, so a change of wording there has
// to be repeated here.
const QString kNoValido = "El archivo no es un archivo comprimido válido o está dañado.";
const QString kCarpetas = "El archivo comprimido contiene carpetas; debe contener un solo archivo, sin carpetas.";
const QString kAbsoluta = "El archivo comprimido contiene una ruta absoluta en lugar de un nombre de archivo.";
const QString kSube = "El archivo comprimido contiene un nombre que sale de su carpeta (\"..\").";
const QString kBarraInvertida = "El nombre del archivo contenido tiene una barra invertida (\\).";
const QString kControl = "El nombre del archivo contenido tiene caracteres de control.";
const QString kNoCoincide = "El contenido del archivo comprimido no coincide con el tamaño declarado: el archivo está dañado.";
const QString kCrc = "El contenido del archivo comprimido no pasa la verificación (CRC): el archivo está dañado.";

}  // namespace

TEST(Archive, CompressedFileHoldsOneBareEntryThatExtractsToTheSameBytes)
{
    QTemporaryDir dir;
    const QByteArray contenido = contenidoBase();
    QDir(dir.path()).mkpath("Export");
    escribir(dir.filePath("Export/V50_1002PP0015_20260305.MDB"), contenido);
    const QString zip = dir.filePath("V50_1002PP0015_20260305.ZIP");

    // The source is inside Export but the entry's name is passed without the folder; the checks
    // below confirm that no path gets into the archive.
    archive::compressFile(dir.filePath("Export/V50_1002PP0015_20260305.MDB"), zip, "V50_1002PP0015_20260305.MDB");

    const QByteArray bytes = leer(zip);
    // Offset 10 of the central header holds the compression method.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + cabeceraCentral(bytes) + 10), ZIP_CM_DEFLATE);
    EXPECT_LT(bytes.size(), contenido.size() / 2);
    const archive::EntryInfo info = archive::inspectSingleEntry(zip);
    EXPECT_EQ(info.name, "V50_1002PP0015_20260305.MDB");
    EXPECT_EQ(info.size, contenido.size());

    // An older file at the target is replaced.
    escribir(dir.filePath("salida.MDB"), "viejo");
    // The target already exists with shorter content, so equal bytes afterwards mean it was
    // replaced.
    EXPECT_EQ(archive::extractSingleEntry(zip, dir.filePath("salida.MDB")).name, info.name);
    EXPECT_EQ(leer(dir.filePath("salida.MDB")), contenido);
    // An exact list, so a temporary file left by either operation would make it fail.
    EXPECT_EQ(archivosBajo(dir.path()),
              QStringList({"Export/V50_1002PP0015_20260305.MDB", "V50_1002PP0015_20260305.ZIP", "salida.MDB"}));

    // A standard tool accepts it and finds the one entry under its bare name.
    const auto prueba = unzip({"-t", zip});
    // Skipping returns from the test, which is why the checks that do not need the tool come
    // first.
    if (!prueba)
        GTEST_SKIP() << "unzip no está instalado";
    EXPECT_EQ(prueba->first, 0) << prueba->second.toStdString();
    // The option lists bare names, one per line, hence the newline in the expected text.
    EXPECT_EQ(unzip({"-Z1", zip})->second, "V50_1002PP0015_20260305.MDB\n");
}

// A file read and deflated in many pieces, some of which do not shrink, extracts to the same
// bytes and a standard tool accepts it.
TEST(Archive, ALargeFileIsDeflatedPieceByPiece)
{
    QTemporaryDir dir;
    QByteArray contenido = contenidoBase(120000);  // some 5 MB of text
    quint32 semilla = 12345;
    // The fixed seed gives the same bytes on every run. The unsigned product wraps at 32 bits, and
    // the top byte is taken because the low bits of such a generator repeat in short cycles.
    for (int i = 0; i < 3 * 1024 * 1024; ++i) {  // and 3 MB that deflate cannot shrink
        semilla = semilla * 1664525u + 1013904223u;
        contenido.append(char(semilla >> 24));
    }
    escribir(dir.filePath("grande.MDB"), contenido);
    const QString zip = dir.filePath("grande.ZIP");

    archive::compressFile(dir.filePath("grande.MDB"), zip, "grande.MDB");

    // The second part does not shrink, so the archive can fall below three quarters of the
    // original only if the rows were really compressed.
    EXPECT_LT(leer(zip).size(), contenido.size() * 3 / 4);
    EXPECT_EQ(archive::inspectSingleEntry(zip).size, contenido.size());
    archive::extractSingleEntry(zip, dir.filePath("vuelta.MDB"));
    EXPECT_EQ(leer(dir.filePath("vuelta.MDB")), contenido);
    const auto prueba = unzip({"-t", zip});
    if (!prueba)
        GTEST_SKIP() << "unzip no está instalado";
    EXPECT_EQ(prueba->first, 0) << prueba->second.toStdString();
}

// A file that deflates to a small fraction of its size: all its deflated bytes are read at once,
// and the rest of the file still comes out of them.
TEST(Archive, AFileThatShrinksMuchExtractsWhole)
{
    QTemporaryDir dir;
    // The few rows between two long uniform runs make a lost or misplaced piece visible, which
    // equal bytes alone would hide.
    const QByteArray contenido = QByteArray(8 * 1024 * 1024, '\0') + contenidoBase(10) + QByteArray(3 * 1024 * 1024, 'x');
    escribir(dir.filePath("ceros.MDB"), contenido);
    const QString zip = dir.filePath("ceros.ZIP");

    archive::compressFile(dir.filePath("ceros.MDB"), zip, "ceros.MDB");

    // Some 11 MB must fit in less than 1 MB, so that a small read of the archive expands into far
    // more output.
    EXPECT_LT(leer(zip).size(), 1024 * 1024);
    archive::extractSingleEntry(zip, dir.filePath("vuelta.MDB"));
    EXPECT_EQ(leer(dir.filePath("vuelta.MDB")), contenido);
}

TEST(Archive, ACompressionThatFailsLeavesTheOlderArchiveAndNoTemporaryFile)
{
    QTemporaryDir dir;
    escribir(dir.filePath("base.MDB"), contenidoBase());
    escribir(dir.filePath("V50.ZIP"), "archivo anterior");
    QDir(dir.path()).mkpath("ocupado.ZIP/dentro");  // a folder where the archive should go: the rename fails

    struct Caso {
        const char* que;
        QString origen, zip, entrada, mensaje;
    };
    // The two cases that fail on the target share this text; %1 receives the target's path.
    const QString noSeEscribe = "No se pudo crear el archivo comprimido \"%1\". Verifique que la carpeta exista, "
                                "que tenga permiso de escritura y espacio libre.";
    // The first two cases fail because of the source or the entry's name, the last two because of
    // the place to write to.
    const std::vector<Caso> casos{
        {"origen ausente", dir.filePath("falta.MDB"), dir.filePath("V50.ZIP"), "falta.MDB",
         QString("No se encuentra el archivo a comprimir \"%1\".").arg(dir.filePath("falta.MDB"))},
        {"nombre con carpeta", dir.filePath("base.MDB"), dir.filePath("V50.ZIP"), "Export/base.MDB",
         "\"Export/base.MDB\" no sirve como nombre del archivo contenido: debe ser un nombre de archivo simple, "
         "sin carpetas ni caracteres de control."},
        {"carpeta inexistente", dir.filePath("base.MDB"), dir.filePath("no/existe/V50.ZIP"), "base.MDB",
         noSeEscribe.arg(dir.filePath("no/existe/V50.ZIP"))},
        {"destino es una carpeta", dir.filePath("base.MDB"), dir.filePath("ocupado.ZIP"), "base.MDB",
         noSeEscribe.arg(dir.filePath("ocupado.ZIP"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        esperarRechazo([&] { archive::compressFile(c.origen, c.zip, c.entrada); }, "Compresión", c.mensaje);
        // Checked after all four cases, including those whose target is another path.
        EXPECT_EQ(leer(dir.filePath("V50.ZIP")), "archivo anterior");
        // The folder ocupado.ZIP does not appear because only files are listed.
        EXPECT_EQ(archivosBajo(dir.path()), QStringList({"V50.ZIP", "base.MDB"}));
    }

    // Succeeding replaces the older archive.
    archive::compressFile(dir.filePath("base.MDB"), dir.filePath("V50.ZIP"), "base.MDB");
    EXPECT_EQ(archive::inspectSingleEntry(dir.filePath("V50.ZIP")).name, "base.MDB");
    // The same two files as after the failures: success replaces the archive and leaves nothing
    // beside it.
    EXPECT_EQ(archivosBajo(dir.path()), QStringList({"V50.ZIP", "base.MDB"}));
}

TEST(Archive, HostileArchivesAreRefusedAndNothingIsWritten)
{
    const QByteArray datos = contenidoBase();
    auto una = [&](QByteArray nombre) { return zipDe({{nombre, datos}}); };
    // A well-formed archive, so that a case built on it differs from a good one just in the change
    // it makes.
    auto bueno = [&](zip_int32_t metodo) { return zipDe({{"V50.MDB", datos, metodo}}); };

    // One stored byte per entry keeps this archive quick to build; the number of entries is what
    // matters.
    std::vector<Entrada> diezMil;
    for (int i = 0; i < 10000; ++i)
        diezMil.push_back({"V50_" + QByteArray::number(i) + ".MDB", "x", ZIP_CM_STORE});

    struct Caso {
        const char* que;
        std::function<QByteArray()> armar;
        QString mensaje;
        bool alLeer = false;  // found only while reading the data, not from the central directory
    };
    // Some cases fix which message wins: "../V50.MDB" also has a folder but is reported as
    // climbing out. A size declared as 1000 gives two outcomes: deflated data yields more than
    // 1000 bytes and fails on size, while stored data cut to 1000 agrees on size and fails on the
    // CRC. The archive with no files is the bare 22-byte end record with zero counts.
    const std::vector<Caso> casos{
        {"sube con barra", [&] { return una("../V50.MDB"); }, kSube},
        {"sube con barra invertida", [&] { return una("..\\V50.MDB"); }, kSube},
        {"sube desde una carpeta", [&] { return una("a/../../V50.MDB"); }, kSube},
        {"solo ..", [&] { return una(".."); }, kSube},
        {"ruta absoluta", [&] { return una("/tmp/V50.MDB"); }, kAbsoluta},
        {"ruta absoluta invertida", [&] { return una("\\tmp\\V50.MDB"); }, kAbsoluta},
        {"unidad", [&] { return una("C:V50.MDB"); }, kAbsoluta},
        {"carpeta", [&] { return una("Export/V50.MDB"); }, kCarpetas},
        {"barra invertida", [&] { return una("Export\\V50.MDB"); }, kBarraInvertida},
        {"carácter de control", [&] { return una("V50\n.MDB"); }, kControl},
        {"carácter DEL", [&] { return una("V50\x7f.MDB"); }, kControl},
        {"nombre vacío", [&] { return una(""); }, "El archivo comprimido contiene un archivo sin nombre."},
        {"enlace", [&] { return zipDe({{"V50.MDB", "/etc/passwd", ZIP_CM_STORE, S_IFLNK | 0777}}); },
         "El archivo comprimido contiene un enlace en lugar de un archivo."},
        {"dispositivo", [&] { return zipDe({{"V50.MDB", "", ZIP_CM_STORE, S_IFCHR | 0666}}); },
         "El archivo comprimido contiene un elemento que no es un archivo común."},
        {"dos archivos", [&] { return zipDe({{"V50.MDB", datos}, {"otro.MDB", datos}}); },
         "El archivo comprimido debe contener un solo archivo y contiene 2."},
        {"diez mil archivos", [&] { return zipDe(diezMil); },
         "El archivo comprimido debe contener un solo archivo y contiene 10000."},
        {"ningún archivo", [] { return QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'); },
         "El archivo comprimido debe contener un solo archivo y contiene 0."},
        {"cifrado AES", [&] { return zipDe({{"V50.MDB", datos, ZIP_CM_DEFLATE, 0, true}}); },
         "El archivo comprimido está protegido con contraseña (cifrado) y no se puede descomprimir."},
        {"cifrado tradicional", [&] { return parchear(bueno(ZIP_CM_STORE), {{kBanderas, 1}}); },
         "El archivo comprimido está protegido con contraseña (cifrado) y no se puede descomprimir."},
        {"método bzip2", [&] { return parchear(bueno(ZIP_CM_STORE), {{kMetodo, ZIP_CM_BZIP2}}); },
         "El archivo comprimido usa un método de compresión no admitido."},
        {"tamaño declarado mayor que el máximo",
         [&] { return parchear(bueno(ZIP_CM_DEFLATE), {{kTamanio, 300u * 1024 * 1024}}); },
         "El archivo contenido ocupa 300 MB, más que el máximo admitido de 256 MB."},
        {"truncado", [&] { return bueno(ZIP_CM_DEFLATE).chopped(40); }, kNoValido},
        {"no es un zip", [] { return QByteArray("SQLite format 3\0 no es un archivo comprimido", 44); }, kNoValido},
        {"vacío", [] { return QByteArray(); }, kNoValido},
        {"directorio central dañado",
         [&] {
             QByteArray z = bueno(ZIP_CM_DEFLATE);
             // Overwrites the signature of the central header, so the end record points at
             // something that is no longer one.
             poner32(z, cabeceraCentral(z), 0x12345678);
             return z;
         },
         kNoValido},
        {"tamaño subdeclarado, comprimido", [&] { return parchear(bueno(ZIP_CM_DEFLATE), {{kTamanio, 1000}}); },
         kNoCoincide, true},
        {"tamaño subdeclarado, almacenado",
         [&] { return parchear(bueno(ZIP_CM_STORE), {{kComprimido, 1000}, {kTamanio, 1000}}); }, kCrc, true},
        {"cabecera local que no coincide con el directorio central",
         [&] {
             QByteArray z = bueno(ZIP_CM_DEFLATE);
             // Replaces three bytes with three, so lengths and offsets still hold: the local name
             // becomes "../.MDB" while the central directory keeps "V50.MDB".
             z.replace(cabeceraLocal(z) + 30, 3, "../");
             return z;
         },
         kNoValido},
        {"CRC alterado", [&] { return parchear(bueno(ZIP_CM_DEFLATE), {{kCrcCampo, 0xDEADBEEF}}); }, kCrc, true},
        {"datos comprimidos que no son deflate",
         [&] {
             // The first block declares the reserved block type.
             QByteArray z = bueno(ZIP_CM_DEFLATE);
             // Deflate reads the low bits first: with all bits set, the block is marked as last
             // and its two type bits are 11.
             z[datosLocales(z)] = char(0xFF);
             return z;
         },
         kNoValido, true},
        {"datos comprimidos que terminan antes que su flujo",
         [&] { return parchear(bueno(ZIP_CM_DEFLATE), {{kComprimido, 16}}); }, kNoCoincide, true},
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The archive and the target folder one level down, so a write beside or above them shows.
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("zona/destino");
        const QString zip = dir.filePath("zona/V50.ZIP");
        escribir(zip, c.armar());
        const QString destino = dir.filePath("zona/destino/V50.MDB");

        // Where the damage shows only in the data, inspection has to succeed; that proves it is
        // the extraction that finds it.
        if (c.alLeer)
            EXPECT_NO_THROW(archive::inspectSingleEntry(zip));
        else
            esperarRechazo([&] { archive::inspectSingleEntry(zip); }, "Descompresión", c.mensaje);
        esperarRechazo([&] { archive::extractSingleEntry(zip, destino); }, "Descompresión", c.mensaje);
        // The archive alone remains: no target, no partial file, and nothing in the folders above.
        EXPECT_EQ(archivosBajo(dir.path()), QStringList({"zona/V50.ZIP"}));
    }
}

TEST(Archive, TheSizeLimitCountsTheDeclaredSizeAndARefusalKeepsAnOlderTarget)
{
    QTemporaryDir dir;
    const QByteArray datos = contenidoBase();
    const QString zip = dir.filePath("V50.ZIP");
    armarZip(zip, {{"V50.MDB", datos}});
    escribir(dir.filePath("V50.MDB"), "anterior");

    // The size is rounded up to whole KB: 4097 bytes would read as (4097 + 1023) / 1024 = 5 KB, so
    // a file just over the limit is never reported as equal to it.
    esperarRechazo([&] { archive::extractSingleEntry(zip, dir.filePath("V50.MDB"), 4096); }, "Descompresión",
                   QString("El archivo contenido ocupa %1 KB, más que el máximo admitido de 4 KB.")
                       .arg((datos.size() + 1023) / 1024));
    EXPECT_EQ(leer(dir.filePath("V50.MDB")), "anterior");
    EXPECT_EQ(archivosBajo(dir.path()), QStringList({"V50.MDB", "V50.ZIP"}));

    // The missing folder is not created; the extraction is refused with the path in the message.
    esperarRechazo([&] { archive::extractSingleEntry(zip, dir.filePath("no existe/V50.MDB")); }, "Descompresión",
                   QString("No se pudo escribir el archivo \"%1\". Verifique que la carpeta exista, "
                           "que tenga permiso de escritura y espacio libre.")
                       .arg(dir.filePath("no existe/V50.MDB")));

    // A limit equal to the size is accepted, so the limit is inclusive. This call also replaces
    // the older file that the refusal had kept.
    EXPECT_EQ(archive::extractSingleEntry(zip, dir.filePath("V50.MDB"), datos.size()).size, datos.size());
    EXPECT_EQ(leer(dir.filePath("V50.MDB")), datos);
}

TEST(Archive, ANameBeyondAsciiAndAnEmptyFileComeBackAsWritten)
{
    QTemporaryDir dir;
    struct Caso {
        QString nombre;
        QByteArray contenido;
    };
    // Both rounds use the same three paths. In the second, "vuelta" still holds the first content,
    // so reading it as empty shows that the empty entry really replaced it.
    for (const Caso& caso : {Caso{"AÑO_ESCUELA.MDB", contenidoBase()}, Caso{"VACIO.MDB", QByteArray()}}) {
        escribir(dir.filePath("origen"), caso.contenido);
        const QString zip = dir.filePath("salida.ZIP");
        archive::compressFile(dir.filePath("origen"), zip, caso.nombre);
        EXPECT_EQ(archive::extractSingleEntry(zip, dir.filePath("vuelta")).name, caso.nombre);
        EXPECT_EQ(leer(dir.filePath("vuelta")), caso.contenido);
        const QString unzip = QStandardPaths::findExecutable("unzip");
        // Moves on to the next case instead of skipping the test, so the empty file is checked
        // even without the tool.
        if (unzip.isEmpty())
            continue;
        QProcess prueba;
        prueba.start(unzip, {"-t", zip});
        // The exit code means something only once the process has ended, so the test stops here if
        // it has not.
        ASSERT_TRUE(prueba.waitForFinished());
        EXPECT_EQ(prueba.exitCode(), 0) << prueba.readAll().toStdString();
    }
}
