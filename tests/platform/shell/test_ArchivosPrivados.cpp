/*
 * Checks the permissions and contents of files that the archive, report, spreadsheet, database and
 * shell code write. The first test runs a table of lambdas, each in its own temporary folder under
 * a fixed umask, and compares the mode of the returned paths with the expected one. The second
 * test covers copyOwnerOnly alone: exact bytes, refusal to overwrite, and no leftovers after a
 * failure.
 */
#include "platform/archive/Archive.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/OutsideDatabase.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPainter.h"
#include "platform/shell/OwnerOnly.h"
#include "platform/spreadsheet/RecordsetWorkbook.h"
#include "support/Permisos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Sets the mode explicitly after closing, so the file gets exactly these permissions whatever the
// umask is. A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
void escribir(const QString& ruta, const QByteArray& bytes, QFileDevice::Permissions permisos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    f.setPermissions(permisos);
}

const QFileDevice::Permissions k0644 =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

}  // namespace

// Every writer of school data makes its file readable and writable by the user only, even
// under the usual umask 022 and over a file that was readable by all; folders it makes for
// such files are the user's only. Each case writes and answers the paths to check.
TEST(ArchivosPrivados, CadaEscritorDejaSoloAlUsuario)
{
    struct Caso {
        const char* nombre;
        // Receives the case's folder and returns the paths whose mode the loop compares. An empty
        // list means the lambda made its own checks.
        std::function<QStringList(const QDir&)> escribir;
        int modoEsperado;
    };
    const QList<Caso> casos = {
        {"ZIP comprimido", [](const QDir& d) {
             escribir(d.filePath("V.MDB"), "alumnos", k0644);
             // The target already exists as 0644, so the case fails if the writer merely truncates
             // it and keeps its old mode.
             escribir(d.filePath("V.ZIP"), "anterior", k0644);
             archive::compressFile(d.filePath("V.MDB"), d.filePath("V.ZIP"), "V.MDB");
             return QStringList{d.filePath("V.ZIP")};
         }, 0600},
        {"entrada extraída sobre un archivo de todos", [](const QDir& d) {
             escribir(d.filePath("V.MDB"), "alumnos", k0644);
             archive::compressFile(d.filePath("V.MDB"), d.filePath("V.ZIP"), "V.MDB");
             // V.mdb and V.MDB are two files where names are case-sensitive, so the extraction
             // target is this 0644 file and not the source.
             escribir(d.filePath("V.mdb"), "anterior", k0644);
             archive::extractSingleEntry(d.filePath("V.ZIP"), d.filePath("V.mdb"));
             return QStringList{d.filePath("V.mdb")};
         }, 0600},
        {"PDF de un informe", [](const QDir& d) {
             escribir(d.filePath("informe.pdf"), "anterior", k0644);
             report::Document documento;
             documento.format = report::PageFormat::make(QPageSize::A4, QPageLayout::Portrait, 9);
             documento.addPage(report::Page{{report::Item{report::Item::Text, QRectF(0, 0, 200, 12), "PEREZ JUAN"}}, {}});
             report::writePdf(documento, d.filePath("informe.pdf"));
             return QStringList{d.filePath("informe.pdf")};
         }, 0600},
        {"planilla", [](const QDir& d) {
             auto base = db::Database::create(d.filePath("b.mdb"), "x");
             spreadsheet::writeRecordset(d.filePath("alumnos.xlsx"), "Alumnos",
                                         base->openRecordset("SELECT 'PEREZ' AS APELLIDO"));
             return QStringList{d.filePath("alumnos.xlsx")};
         }, 0600},
        {"copia de la base abierta", [](const QDir& d) {
             auto base = db::Database::create(d.filePath("b.mdb"), "x");
             // The source is still open through base while it is copied.
             db::copyDatabaseTo(*base, d.filePath("b.mdb.respaldo"));
             return QStringList{d.filePath("b.mdb.respaldo")};
         }, 0600},
        {"copia privada de un archivo en modo WAL, en la carpeta dada", [](const QDir& d) {
             sqlite3* h = nullptr;
             sqlite3_open(QFile::encodeName(d.filePath("externo.mdb")).constData(), &h);
             // WAL mode is stored in the database file itself, so it outlasts the close below and
             // open() meets a file still marked as WAL.
             sqlite3_exec(h, "PRAGMA journal_mode = WAL; CREATE TABLE ALUMNO (ID LONG);", nullptr, nullptr, nullptr);
             sqlite3_close(h);
             auto externo = db::OutsideDatabase::open(d.filePath("externo.mdb"), d.filePath("Import"));
             EXPECT_TRUE(externo->isCopy());
             EXPECT_TRUE(externo->readPath().startsWith(d.filePath("Import") + "/")) << externo->readPath().toStdString();
             // The copy goes with the object: checked while it lives.
             EXPECT_EQ(modo(externo->readPath()), 0600);
             // Import was made by a plain mkdir under umask 022, which gives 0755, so 0700 here
             // can only come from the code being tested.
             EXPECT_EQ(modo(QFileInfo(externo->readPath()).absolutePath()), 0700);
             return QStringList{};
         }, 0600},
        {"copia de un archivo de todos", [](const QDir& d) {
             escribir(d.filePath("V.ZIP"), "alumnos", k0644);
             EXPECT_TRUE(shell::copyOwnerOnly(d.filePath("V.ZIP"), d.filePath("Import/V.ZIP")));
             return QStringList{d.filePath("Import/V.ZIP")};
         }, 0600},
        {"carpeta de trabajo", [](const QDir& d) {
             // Export does not exist yet, so both levels have to be created.
             EXPECT_TRUE(shell::makeOwnerOnlyFolder(d.filePath("Export/sub")));
             return QStringList{d.filePath("Export/sub")};
         }, 0700},
    };
    // Must come before the cases run: under 022 a file created with the usual 0666 ends up 0644,
    // so 0600 shows that the writer restricted it itself.
    UmaskFija umask(022);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new folder per case lets the rows reuse names such as V.ZIP and b.mdb. It is removed
        // at the end of the iteration, after the modes are read.
        QTemporaryDir dir;
        // The WAL and plain copy cases write into this folder.
        QDir(dir.path()).mkdir("Import");
        for (const QString& ruta : c.escribir(QDir(dir.path())))
            EXPECT_EQ(modo(ruta), c.modoEsperado) << ruta.toStdString();
    }
}

// The copy is the file, byte for byte (an empty one too); it never replaces a file already
// there, and a copy that cannot be made leaves nothing behind.
TEST(ArchivosPrivados, LaCopiaEsElArchivoEnteroYNoPisaNada)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    QByteArray grande(3 << 20, '\0');
    for (int i = 0; i < grande.size(); ++i)
        grande[i] = char(i * 7 + i / 4096);
    for (const QByteArray& bytes : {grande, QByteArray()}) {
        escribir(d.filePath("origen"), bytes, k0644);
        // Without this the second pass would fail, because copyOwnerOnly refuses an existing
        // target.
        QFile::remove(d.filePath("copia"));
        ASSERT_TRUE(shell::copyOwnerOnly(d.filePath("origen"), d.filePath("copia")));
        QFile copia(d.filePath("copia"));
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_EQ(copia.readAll(), bytes);
    }
    escribir(d.filePath("otra"), "anterior", k0644);
    // The last pass left origen empty, so an overwrite would show as lost text in otra.
    EXPECT_FALSE(shell::copyOwnerOnly(d.filePath("origen"), d.filePath("otra")));
    QFile otra(d.filePath("otra"));
    ASSERT_TRUE(otra.open(QIODevice::ReadOnly));
    EXPECT_EQ(otra.readAll(), "anterior");
    EXPECT_FALSE(shell::copyOwnerOnly(d.filePath("no existe"), d.filePath("nada")));
    // A folder as the source must fail just like a missing file.
    EXPECT_FALSE(shell::copyOwnerOnly(d.path(), d.filePath("nada")));
    EXPECT_FALSE(QFileInfo::exists(d.filePath("nada")));
}
