/*
 * Exercises the database layer on real SQLite files in temporary directories, checking results as
 * well as the error numbers that callers see. Tests on BaseTest start from a new database with an
 * empty person table and use its short insert and count helpers, while the others build their own
 * files. Refusals are mostly read through errorNumber, which turns a thrown DbError into a number.
 * Some tests step outside the layer to set up or observe a state, with the sqlite3 shell, raw
 * SQLite calls, forked children, patched bytes or /proc. Where bytes are patched or the process
 * forks, the database is closed first, so the order of closing and reopening matters.
 */
#include "platform/db/Database.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SyncAside.h"
#include "support/DiscoVigilado.h"

#include <QCollator>
#include <QEventLoop>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sodium.h>
#include <csignal>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace db;

namespace {

const QString kClave = "secreta";
// Carries the same password as kClave: files are created with the bare password and opened with
// this connection string, so changing one without the other makes the openings fail.
const QString kConexion = ";uid=admin;PWD=secreta";

// Runs f and gives the number of the DbError it throws, or 0 when it ends normally, so comparing
// with 0 asserts success. Any other kind of exception passes through and fails the test. A
// Database returned inside f and not kept is destroyed there, so the file is free again for the
// next opening.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

// An unreadable file gives an empty array, so a comparison with expected bytes fails instead of
// stopping the test.
QByteArray leer(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites bytes in place. ReadWrite keeps the rest of the content, where WriteOnly alone would
// truncate the file and change its size. A failed ASSERT leaves this helper but not the test that
// called it.
void escribirEn(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
}

int modo(const QString& path)
{
    // Only the nine permission bits are kept, so the result compares directly with an octal such
    // as 0600. A failed stat gives -1, which equals no mode.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A file of ours with one table big enough to span many pages.
void crearBaseConDatos(const QString& path)
{
    auto base = Database::create(path, kClave);
    base->execute("CREATE TABLE RELLENO (ID LONG, TEXTO TEXT(200) COLLATE NOCASE)");
    // Writes 3000 rows with the number padded to 150 digits, about 450 kB of text. The last digits
    // of TEXTO are those of ID, so a search for '%9' must find 9, 19 and so on up to 2999: 300
    // rows. The database closes when base leaves this function, so callers may open or patch the
    // file at once.
    base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                  " INSERT INTO RELLENO SELECT i, printf('%0150d', i) FROM n");
}

// A fresh database with a small person table.
class BaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("prueba.mdb");
        base = Database::create(path, kClave);
        // The key is the pair of document type and number, and both columns ignore case, so
        // ('dni', '1') and ('DNI', '1') are the same key. The other columns accept null, which
        // several tests use to tell null from empty.
        base->execute("CREATE TABLE ALUMNO (TIPO_DOC TEXT(30) COLLATE NOCASE NOT NULL, NRO_DOC TEXT(50) COLLATE NOCASE NOT NULL,"
                      " APELLIDO TEXT(50) COLLATE NOCASE, NOMBRES TEXT(50) COLLATE NOCASE, FECHA_NAC DATETIME, ACTIVO BIT,"
                      " EDAD SHORT, CONSTRAINT PrimaryKey PRIMARY KEY (TIPO_DOC, NRO_DOC))");
    }
    // TIPO_DOC is fixed to 'DNI', so doc alone decides the key and a repeated doc is refused as a
    // duplicate. Columns not named here stay null.
    void insertar(const QString& doc, const QString& apellido)
    {
        base->execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDO) VALUES ('DNI', ?, ?)", {doc, apellido});
    }
    // A null or non-numeric result also becomes 0, so an expected 0 is meaningful only for queries
    // that return a number, such as a count.
    int contar(const QString& sql, const Params& p = {}) { return base->scalar(sql, p).toInt(); }

    // Declared before base so that it is destroyed after it: members go in reverse order, and the
    // database must be closed before its directory is removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> base;
};

}  // namespace

TEST(Apertura, ArchivoFaltanteDa3024YNoCreaNada)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Base de Datos1.mdb");
    EXPECT_EQ(errorNumber([&] { Database::open(path, kConexion); }), err::FileNotFound);
    // SQLite's default way of opening creates a missing file, so the refusal alone is not enough:
    // the path must still be free afterwards.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Apertura, ContraseñaIncorrectaRechazada)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.mdb");
    Database::create(path, kClave)->close();
    // A wrong password and an absent one give the same number. The last opening below shows that
    // the names in the connection string ignore case, since UID and pwd work as well as uid and
    // PWD.
    EXPECT_EQ(errorNumber([&] { Database::open(path, ";uid=admin;PWD=otra"); }), err::InvalidPassword);
    EXPECT_EQ(errorNumber([&] { Database::open(path, ";uid=admin"); }), err::InvalidPassword);
    EXPECT_NO_THROW(Database::open(path, kConexion));
    EXPECT_EQ(errorNumber([&] { Database::open(dir.filePath("b.mdb"), ";UID=admin;pwd=secreta"); }), 0);
}

TEST(Apertura, ArchivoQueNoEsBaseDa3343)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("texto.mdb");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content has the size of a whole page but lacks the header that starts an SQLite file, so
    // the format must be what refuses it, not the length. The file is closed before the opening so
    // that the bytes have left QFile's buffer.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(errorNumber([&] { Database::open(path, kConexion); }), err::UnrecognizedFormat);
}

TEST(Apertura, ArchivoRetenidoPorOtroProcesoDa3356)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.mdb");
    Database::create(path, kClave)->close();

    // The stock shell holds the file in an exclusive transaction while we try to open it.
    QProcess shell;
    shell.start("sqlite3", {path});
    ASSERT_TRUE(shell.waitForStarted());
    shell.write("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT 'listo';\n");
    ASSERT_TRUE(shell.waitForReadyRead(5000));
    EXPECT_EQ(errorNumber([&] { Database::open(path, kConexion); }), err::FileInUse);
    // Closing its input ends the shell, and its lock goes with the process. The wait is needed
    // before reopening, or the file could still be held.
    shell.closeWriteChannel();
    shell.waitForFinished();
    EXPECT_NO_THROW(Database::open(path, kConexion));
}

TEST(Apertura, AbiertaPorNosotrosOtroProcesoNoLaPuedeLeer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.mdb");
    crearBaseConDatos(path);
    auto base = Database::open(path, kConexion, true);
    // Every page read while it is held and when it closes.
    EXPECT_EQ(base->scalar("SELECT count(*) FROM RELLENO WHERE TEXTO LIKE '%9'").toInt(), 300);
    QProcess shell;
    // The query goes on the command line, so the shell runs it and exits by itself. A non-zero
    // exit code together with "locked" in the error output shows that the lock refused it, not a
    // missing table or program.
    shell.start("sqlite3", {path, "SELECT count(*) FROM sys_propiedades;"});
    ASSERT_TRUE(shell.waitForFinished());
    EXPECT_NE(shell.exitCode(), 0);
    EXPECT_TRUE(shell.readAllStandardError().contains("locked"));
    base->close();

    // Once closed, the stock shell reads the file: nothing of ours is needed to open it.
    shell.start("sqlite3", {path, "SELECT count(*) FROM sys_seguridad;"});
    ASSERT_TRUE(shell.waitForFinished());
    EXPECT_EQ(shell.readAllStandardOutput().trimmed(), "1");
}

TEST(Apertura, NadaSeEscribeAntesDeAceptarElArchivo)
{
    QTemporaryDir dir;
    // An empty file stays empty: the engine would take it for a new database.
    const QString vacio = dir.filePath("vacio.mdb");
    // The temporary QFile creates the file and closes it at the end of the statement, leaving zero
    // bytes.
    QFile(vacio).open(QIODevice::WriteOnly);
    EXPECT_EQ(errorNumber([&] { Database::open(vacio, kConexion); }), err::UnrecognizedFormat);
    EXPECT_EQ(QFileInfo(vacio).size(), 0);

    // A file in WAL mode keeps its mode when it is refused (bytes 18 and 19 of the header are 2),
    // and is turned to the program's journal only once accepted.
    const QString wal = dir.filePath("wal.mdb");
    Database::create(wal, kClave)->close();
    sqlite3* raw = nullptr;
    // The mode is changed through SQLite itself, outside the layer. WAL is recorded in the file's
    // header, so it outlasts this connection, and closing the last connection brings the log back
    // into the main file, where the next lines read the bytes.
    ASSERT_EQ(sqlite3_open(wal.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    ASSERT_EQ(leer(wal).mid(18, 2), QByteArray("\x02\x02"));
    // The refused opening comes first, while the header still says WAL; only the opening with the
    // right password may turn both bytes to 1, the value for a rollback journal.
    EXPECT_EQ(errorNumber([&] { Database::open(wal, ";uid=admin;PWD=otra"); }), err::InvalidPassword);
    EXPECT_EQ(leer(wal).mid(18, 2), QByteArray("\x02\x02"));
    Database::open(wal, kConexion)->close();
    EXPECT_EQ(leer(wal).mid(18, 2), QByteArray("\x01\x01"));
}

TEST(Apertura, ArchivoDanadoSeRechazaAlAbrir)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.mdb");
    crearBaseConDatos(path);
    qint64 pagina = 0, tamano = 0;
    {
        // The inner block closes the database before its bytes are overwritten, so no open
        // connection has the old page in its cache or rewrites the file afterwards.
        auto base = Database::open(path, kConexion);
        pagina = base->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'RELLENO'").toLongLong();
        tamano = base->scalar("PRAGMA page_size").toLongLong();
    }
    // The table's first page is overwritten; the password lives elsewhere and still reads.
    escribirEn(path, (pagina - 1) * tamano, QByteArray(int(tamano), '\xA5'));
    try {
        Database::open(path, kConexion);
        // Without this line an opening that succeeds would leave the try block quietly and the
        // test would pass.
        ADD_FAILURE() << "se abrió una base dañada";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err::Damaged);
        EXPECT_TRUE(e.description().startsWith("La base de datos está dañada (el control de integridad encontró "))
            << e.description().toStdString();
    }
}

// The integrity check is skipped only for a file exactly as this program left it: the stamp
// written when it was checked or closed. Damage that keeps size and time shows the skip;
// any other change brings the check back.
TEST(Apertura, SelloDeArchivoVerificadoEvitaElControl)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.mdb");
    crearBaseConDatos(path);
    qint64 pagina = 0, tamano = 0;
    {
        auto base = Database::open(path, kConexion);
        pagina = base->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'RELLENO'").toLongLong();
        tamano = base->scalar("PRAGMA page_size").toLongLong();
    }
    // Taken once the database is closed, since closing may still write to the file and move its
    // time.
    const QString sello = Database::fileStamp(path);
    ASSERT_FALSE(sello.isEmpty());
    struct stat antes {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &antes), 0);
    escribirEn(path, (pagina - 1) * tamano, QByteArray(int(tamano), '\xA5'));
    // Overwriting the page moved the modification time, so both times are put back to the
    // nanosecond. The size did not change, and therefore the stamp must come out equal to the one
    // taken before the damage. The change time cannot be restored this way, so a stamp that
    // included it would fail the assertion below.
    const timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), tiempos, 0), 0);
    ASSERT_EQ(Database::fileStamp(path), sello);

    // Accepting a file known to be damaged is the proof that the check was skipped. The next two
    // openings, one with no stamp and one with a character added, see the same damage and refuse
    // it.
    EXPECT_NO_THROW(Database::open(path, kConexion, true, sello)->close());
    EXPECT_EQ(errorNumber([&] { Database::open(path, kConexion); }), err::Damaged);
    EXPECT_EQ(errorNumber([&] { Database::open(path, kConexion, true, sello + "0"); }), err::Damaged);
    // One second more in the modification time is enough to make the old stamp stop matching,
    // although size and content are as they were a moment ago.
    const timespec otros[2] = {antes.st_atim, {antes.st_mtim.tv_sec + 1, antes.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), otros, 0), 0);
    EXPECT_EQ(errorNumber([&] { Database::open(path, kConexion, true, sello); }), err::Damaged);
    EXPECT_TRUE(Database::fileStamp(dir.filePath("no.mdb")).isEmpty());
}

// The check run behind a window finds what the opening's check finds and says it in the same
// words; a statement given to the database meanwhile runs once the check has ended.
TEST(Apertura, ControlEnSegundoPlanoHallaLoMismoQueElDeLaApertura)
{
    // The sound round expects both checks to be silent and the damaged one expects both to speak.
    // Running the two guards against a check that reports everything or nothing.
    for (const bool danar : {false, true}) {
        SCOPED_TRACE(danar ? "dañada" : "sana");
        QTemporaryDir dir;
        const QString path = dir.filePath("b.mdb");
        crearBaseConDatos(path);
        if (danar) {
            auto base = Database::open(path, kConexion);
            const qint64 pagina = base->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'RELLENO'").toLongLong();
            const qint64 tamano = base->scalar("PRAGMA page_size").toLongLong();
            base->close();
            escribirEn(path, (pagina - 1) * tamano, QByteArray(int(tamano), '\xA5'));
        }
        // Stays empty when the opening succeeds, and otherwise holds the full error text that the
        // background check must repeat.
        QString enLaApertura;
        try {
            Database::open(path, kConexion)->close();
        } catch (const DbError& e) {
            enLaApertura = e.text();
        }
        EXPECT_EQ(enLaApertura.isEmpty(), !danar) << enLaApertura.toStdString();

        // Passing the file's present stamp makes the opening skip its own check, which is the only
        // way the damaged file can be opened here and its damage left for the background check to
        // find.
        auto base = Database::open(path, kConexion, true, Database::fileStamp(path));
        QObject receptor;
        QEventLoop espera;
        // Bounds the wait: if the end is not announced within ten seconds the loop quits anyway,
        // terminado is still false and the test fails instead of hanging.
        QTimer::singleShot(10000, &espera, &QEventLoop::quit);
        bool terminado = false;
        base->startBackgroundCheck(&receptor, [&] {
            terminado = true;
            espera.quit();
        });
        EXPECT_TRUE(base->backgroundCheckStarted());
        // Asked for right after the check starts. It reads the table list and not the overwritten
        // page, so it has to answer 1 in the damaged round too.
        EXPECT_EQ(base->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'RELLENO'").toInt(), 1);
        espera.exec();
        EXPECT_TRUE(terminado) << "the end is told on this thread";
        QString enSegundoPlano;
        try {
            // Throws what the background check found and does nothing for a sound file. Both texts
            // are then empty in the sound round, so one comparison serves the two. Afterwards the
            // database no longer counts a check as started.
            base->requireSound();
        } catch (const DbError& e) {
            enSegundoPlano = e.text();
        }
        EXPECT_EQ(enSegundoPlano, enLaApertura);
        EXPECT_FALSE(base->backgroundCheckStarted());
    }
}

TEST(Apertura, ArchivoOCarpetaSinPermisoDeEscritura)
{
    // The decision, with the system's answers given by the test (root may write anywhere).
    const QString path = "/escuela/datos/Base de Datos1.mdb";
    // The four combinations of writable file and writable folder. When neither can be written the
    // message names the file, so the file is judged first.
    struct Caso {
        bool archivo, carpeta;
        QString mensaje;
    } casos[] = {
        {true, true, ""},
        {false, true, "La base de datos no se puede modificar: el archivo es de sólo lectura."},
        {true, false, "La base de datos no se puede modificar: su carpeta es de sólo lectura."},
        {false, false, "La base de datos no se puede modificar: el archivo es de sólo lectura."},
    };
    for (const Caso& c : casos) {
        // Stands in for the system's answer: the file and its folder answer as the case says, and
        // any other path counts as writable, so a question about a wrong path would show up as a
        // missing message.
        const auto acceso = [&](const QString& p) { return p == path ? c.archivo : p == "/escuela/datos" ? c.carpeta : true; };
        EXPECT_EQ(writeProblem(path, acceso), c.mensaje) << c.archivo << c.carpeta;
    }
    // The system's answer for a file of ours.
    QTemporaryDir dir;
    Database::create(dir.filePath("x.mdb"), kClave)->close();
    EXPECT_EQ(writeProblem(dir.filePath("x.mdb")), "");

    // And the refusal at open, for an ordinary user: a child process that gives up root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "sin permisos para cambiar de usuario";
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    // The directory is opened to 0755 because QTemporaryDir makes it private to its owner, and the
    // child could not even reach the files. It remains unwritable for the child. The file with
    // 0444 must then be refused for itself, since the file comes before the folder, and the one
    // with 0666 for its folder.
    const QString soloLectura = dir.filePath("lectura.mdb"), enCarpetaAjena = dir.filePath("ajena.mdb");
    for (const auto& [ruta, permisos] : {std::pair{soloLectura, 0444}, std::pair{enCarpetaAjena, 0666}}) {
        Database::create(ruta, kClave)->close();
        ::chmod(QFile::encodeName(ruta).constData(), permisos);
    }
    // Identity is given up in a child because a process that stops being root cannot go back, and
    // the parent still needs its rights for the remaining tests.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The count of failed openings becomes the exit status, the only thing the parent reads.
        // The child leaves through _exit, so it runs no destructors: otherwise its copy of dir
        // would delete the directory the parent is still using.
        int fallas = 0;
        // The group goes first: once the user is no longer root, changing the group would be
        // refused.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        for (const auto& [ruta, mensaje] : {std::pair{soloLectura, casos[1].mensaje}, std::pair{enCarpetaAjena, casos[2].mensaje}}) {
            try {
                Database::open(ruta, kConexion);
                ++fallas;
            } catch (const DbError& e) {
                // Adds 1 when either the number or the message is not the expected one, so 0 means
                // that both files were refused for the right reason.
                fallas += e.number() != err::ReadOnly || e.description() != mensaje;
            }
        }
        ::_exit(fallas);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "100: no se pudo dejar de ser root; otro: aperturas no rechazadas";
}

TEST(Apertura, ArchivosSoloParaSuDueno)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.mdb");
    Database::create(path, kClave)->close();
    EXPECT_EQ(modo(path), 0600);
    // A file made by an older build is tightened when it is opened.
    ::chmod(QFile::encodeName(path).constData(), 0644);
    Database::open(path, kConexion)->close();
    EXPECT_EQ(modo(path), 0600);
}

TEST_F(BaseTest, TextoIgnoraMayusculasConLetrasEspañolas)
{
    insertar("1", "MUÑOZ");
    insertar("2", "GARCÍA");
    insertar("3", "MUNOZ");
    insertar("4", "GÜEMES");
    // The underscore in "_U_OZ" stands for one character and not one byte, so it matches MUÑOZ and
    // MUNOZ alike. The equality with "muñoz" needs storedText, which trims and raises it to MUÑOZ,
    // because the column's NOCASE folds only the plain letters: "munoz" finds MUNOZ without that
    // help.
    struct Caso {
        const char* sql;
        QVariant valor;
        int filas;
    } casos[] = {
        {"SELECT count(*) FROM ALUMNO WHERE APELLIDO LIKE ?", "muñ%", 1},
        {"SELECT count(*) FROM ALUMNO WHERE APELLIDO LIKE ?", "garcía", 1},
        {"SELECT count(*) FROM ALUMNO WHERE APELLIDO LIKE ?", "mun%", 1},   // ñ is not n
        {"SELECT count(*) FROM ALUMNO WHERE APELLIDO LIKE ?", "%ü%", 1},
        {"SELECT count(*) FROM ALUMNO WHERE APELLIDO LIKE ?", "_U_OZ", 2},
        {"SELECT count(*) FROM ALUMNO WHERE APELLIDO = ?", storedText("  muñoz "), 1},
        {"SELECT count(*) FROM ALUMNO WHERE APELLIDO = ?", "munoz", 1},     // plain letters fold in the column
        {"SELECT count(*) FROM ALUMNO WHERE upper(?) = APELLIDO", "garcía", 1},
        {"SELECT count(*) FROM ALUMNO WHERE lower(APELLIDO) = ?", "güemes", 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(contar(c.sql, {c.valor}), c.filas) << c.sql << " " << c.valor.toString().toStdString();
}

// A stored text holds what a person types: one with a control character other than tab and the
// line breaks, or with a mark that turns its direction around, is refused in words.
TEST(TextoGuardado, UnCaracterQueNadieEscribeSeRechaza)
{
    EXPECT_EQ(storedText(" muñoz\tde la\ncruz "), "MUÑOZ\tDE LA\nCRUZ");
    // Invisible is not the same as refused: a zero-width joiner and a no-break space inside a
    // text, and an emoji outside the basic plane, must come back unchanged.
    const QString escrito = QString("ÑANDÚ ") + QChar(0x200D) + QChar(0xA0) + "😀";
    EXPECT_EQ(storedText(escrito), escrito);
    for (const char16_t c : {u'\u202E', u'\u202A', u'\u2066', u'\u2069', u'\u200E', u'\u200F', u'\u061C', u'\x1B',
                             u'\x07', u'\0', u'\x7F', u'\x85'}) {
        // The character sits in the middle, where trimming the ends cannot remove it. QString
        // keeps its length separately, so the case with a null character also reaches storedText
        // whole.
        const QString texto = QString("ANA") + QChar(c) + "[2J";
        try {
            storedText(texto);
            ADD_FAILURE() << int(c) << " was stored";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), err::ValidationRule);
            EXPECT_EQ(e.description(), untypeableText(texto, QString(QChar(c))));
        }
    }
    // The offending character is written as an escape both inside the text and at the end, so a
    // mark that would reverse the message's direction, or not be seen at all, can be read.
    EXPECT_EQ(untypeableText(QString("GOMEZ") + QChar(0x202E) + "ZEL", QString(QChar(0x202E))),
              "El texto «GOMEZ\\u{202E}ZEL» tiene un carácter que no se puede escribir (\\u{202E}).");
}

TEST_F(BaseTest, LosNombresSeOrdenanEnEspanolYSeBuscanSinAcentos)
{
    // The document number is the current count plus one, so the nine surnames get the keys 1 to 9
    // without a counter, in an order unlike the sorted one.
    for (const char* apellido : {"MUÑOZ", "MÉNDEZ", "MARTINA", "MARÍA", "MUNOZ", "ÁLVAREZ", "ZAPATA", "PÉREZ", "PEREYRA"})
        insertar(QString::number(contar("SELECT count(*) FROM ALUMNO") + 1), QString::fromUtf8(apellido));
    QStringList orden;
    for (Recordset r = base->openRecordset("SELECT APELLIDO FROM ALUMNO ORDER BY APELLIDO COLLATE " +
                                           QString(kSpanishCollation));
         !r.eof(); r.moveNext())
        orden << r.value(0).toString();
    // Accented letters sort with their plain ones, and Ñ after N.
    EXPECT_EQ(orden, (QStringList{"ÁLVAREZ", "MARÍA", "MARTINA", "MÉNDEZ", "MUNOZ", "MUÑOZ", "PEREYRA", "PÉREZ",
                                  "ZAPATA"}));

    // Texts that differ in case, blanks or marks only sort as the collator compares them, and
    // those it holds equal by their characters; more rows than a sort compares once each.
    base->execute("CREATE TABLE TEXTOS (T TEXT(50))");
    QStringList textos;
    // Seventeen texts, each one bare and with 1 and 2 appended, give 51 rows: "A", "A1", "A2".
    // They go into a separate table without storedText, so lower case and the trailing blank of
    // "Alvarez " reach the collation as they are.
    for (const char* t : {"de la Cruz", "DE LA CRUZ", "DELACRUZ", "O'HARA", "OHARA", "Ñandú", "NANDU", "nandu", "",
                          "12", "1 2", "Á", "A", "a", "ÁLVAREZ", "alvarez", "Alvarez "})
        for (int i = 0; i < 3; ++i)
            textos << QString::fromUtf8(t) + (i ? QString::number(i) : QString());
    for (const QString& t : textos)
        base->execute("INSERT INTO TEXTOS VALUES (?)", {t});
    // The expected order is computed outside SQL, by the collator itself. Texts it holds equal are
    // decided by their characters, which leaves a single valid order; without that second step two
    // correct sorts could differ.
    QCollator collator{QLocale(QLocale::Spanish, QLocale::Spain)};
    std::sort(textos.begin(), textos.end(), [&](const QString& a, const QString& b) {
        const int o = collator.compare(a, b);
        return o != 0 ? o < 0 : a.compare(b) < 0;
    });
    QStringList ordenados;
    for (Recordset r = base->openRecordset("SELECT T FROM TEXTOS ORDER BY T COLLATE " + QString(kSpanishCollation));
         !r.eof(); r.moveNext())
        ordenados << r.value(0).toString();
    EXPECT_EQ(ordenados, textos);

    // Both sides lose their accents, the column through sin_acentos and the prefix through
    // withoutAccents, so "PEREZ" and "Pérez" find the same row. The Ñ is kept: "MUN" finds only
    // MUNOZ and "muñ" only MUÑOZ, one row each.
    struct Caso {
        const char* prefijo;
        int filas;
    } casos[] = {{"PEREZ", 1}, {"pe", 2}, {"Pérez", 1}, {"alv", 1}, {"MUN", 1}, {"muñ", 1}, {"MENDEZ", 1}, {"X", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO WHERE sin_acentos(APELLIDO) LIKE ?",
                         {withoutAccents(QString::fromUtf8(c.prefijo)) + "%"}),
                  c.filas)
            << c.prefijo;
}

// Pairs of texts that share a start and differ after it in blanks, digits, letters of either
// case, accents, Ñ (whole or as N and a combining tilde), punctuation and controls: the
// collation orders every pair as the collator does, those it holds equal by their characters.
TEST_F(BaseTest, LaIntercalacionOrdenaCadaParComoElColador)
{
    const QStringList piezas{" ", "0", "1", "9", "A", "B", "C", "H", "L", "N", "O", "Z", "a", "b", "h", "l", "n", "o",
                             "z", "Á", "É", "á", "é", "Ñ", "ñ", "N\u0303", "n\u0303", "E\u0301", "CH", "LL", "L\u00B7",
                             "-", "'", ".", ",", "_", "\u0001", "\t"};
    // The seed is constant, so a failing pair comes up again on the next run with the same
    // library.
    std::mt19937 azar(47);
    // Joins between zero and hasta random pieces. Empty results are possible, so the pairs include
    // equal texts and texts where one is the start of the other.
    const auto trozo = [&](int hasta) {
        QString t;
        for (int n = std::uniform_int_distribution<int>(0, hasta)(azar); n > 0; --n)
            t += piezas[std::uniform_int_distribution<int>(0, int(piezas.size()) - 1)(azar)];
        return t;
    };
    QCollator collator{QLocale(QLocale::Spanish, QLocale::Spain)};
    const auto signo = [](int v) { return (v > 0) - (v < 0); };
    // Numbered parameters let each text appear in both comparisons while being bound once. The
    // collation named on the left operand governs the comparison, and the query gives -1, 0 or 1.
    const QString sql = "SELECT CASE WHEN ?1 COLLATE " + QString(kSpanishCollation) + " < ?2 THEN -1 WHEN ?1 COLLATE " +
                        QString(kSpanishCollation) + " > ?2 THEN 1 ELSE 0 END";
    int distintos = 0;
    for (int i = 0; i < 4000; ++i) {
        const QString comun = trozo(3);
        const QString a = comun + trozo(3);
        const QString b = comun + trozo(3);
        // The collator decides unless it finds a tie, and then the characters do. signo reduces
        // either result to -1, 0 or 1, because a comparison promises only its sign, not its size.
        const int esperado = collator.compare(a, b) != 0 ? signo(collator.compare(a, b)) : signo(a.compare(b));
        distintos += esperado != 0;
        ASSERT_EQ(base->scalar(sql, {a, b}).toInt(), esperado) << a.toStdString() << " | " << b.toStdString();
    }
    // Guards the test itself: if the generator produced mostly equal pairs, the 4000 comparisons
    // would pass while saying little about order.
    EXPECT_GT(distintos, 3000);
}

TEST_F(BaseTest, ApostrofesEntranExactos)
{
    insertar("1", "D'ANGELO");
    // Here the text becomes part of the SQL, so quote doubles the apostrophe: O'HARA turns into
    // 'O''HARA'. A bound parameter, as in the row before, needs no such treatment.
    base->execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDO) VALUES ('DNI', '2', " + quote("O'HARA") + ")");
    EXPECT_EQ(base->scalar("SELECT APELLIDO FROM ALUMNO WHERE NRO_DOC = '1'").toString(), "D'ANGELO");
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO WHERE APELLIDO = " + quote("O'HARA")), 1);
    // A bound text is only data: the apostrophe closes nothing, and the whole text is a pattern
    // that no surname matches.
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO WHERE APELLIDO LIKE ?", {"' OR 1=1 --"}), 0);
    EXPECT_EQ(quote("a''b"), "'a''''b'");
    EXPECT_EQ(dateLiteral(QDate(2024, 3, 1)), "'2024-03-01'");
}

TEST_F(BaseTest, InsercionSinFalloSaltaLasFilasQueRompenLaClave)
{
    insertar("1", "PEREZ");
    base->execute("CREATE TABLE ORIGEN (NRO TEXT, AP TEXT)");
    // Of the three rows, '1' collides with the existing key and the other two are new.
    base->execute("INSERT INTO ORIGEN VALUES ('1', 'OTRO'), ('2', 'GOMEZ'), ('3', 'DIAZ')");
    const QString sql = "INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDO) SELECT 'DNI', NRO, AP FROM ORIGEN";
    EXPECT_EQ(errorNumber([&] { base->execute(sql); }), err::DuplicateKey);
    // The comment line in front checks that the statement is still recognised when it does not
    // begin with INSERT. The outcome is the old row plus '2' and '3', and the first surname is
    // still PEREZ, so the colliding row was skipped and did not replace the old one.
    EXPECT_NO_THROW(executeSkippingViolations(*base, "-- copia\n" + sql));
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 3);
    EXPECT_EQ(base->scalar("SELECT APELLIDO FROM ALUMNO WHERE NRO_DOC = '1'").toString(), "PEREZ");
    // A syntax error or a missing table still raises.
    EXPECT_EQ(errorNumber([&] { executeSkippingViolations(*base, "INSERT INTO NADA VALUES (1)"); }), err::TableNotFound);
    EXPECT_EQ(errorNumber([&] { executeSkippingViolations(*base, "INSERT INTO ALUMNO VALUES ("); }), err::SyntaxError);
}

TEST_F(BaseTest, TransaccionesAnidadas)
{
    base->beginTransaction();
    insertar("1", "A");
    base->beginTransaction();
    insertar("2", "B");
    base->rollbackTransaction();  // the inner one only
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 1);
    base->beginTransaction();
    insertar("3", "C");
    base->commitTransaction();
    base->rollbackTransaction();  // the outer one undoes the committed inner one too
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 0);

    {
        Transaction t(*base);
        insertar("4", "D");
        {
            Transaction interna(*base);
            insertar("5", "E");
            interna.commit();
        }
        t.commit();
    }
    {
        Transaction t(*base);
        insertar("6", "F");
    }  // not committed: rolled back
    // Rows 4 and 5 remain, since both the inner and the outer guard were committed. Row 6 went
    // with its guard, and the earlier rows 1 to 3 were all undone.
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 2);
    EXPECT_EQ(base->transactionDepth(), 0);
}

TEST_F(BaseTest, ConfirmacionRechazadaDejaLaTransaccionParaDeshacerla)
{
    // A key checked at commit time makes COMMIT fail.
    base->execute("PRAGMA foreign_keys=ON");
    // A deferred key is not checked by the INSERT but by the outermost COMMIT, which gives a
    // commit that fails on demand. SQLite leaves foreign keys off by default and ignores a change
    // of that setting inside a transaction, so it is turned on beforehand.
    base->execute("CREATE TABLE NOTA (NRO_DOC TEXT(50), TIPO_DOC TEXT(30),"
                  " FOREIGN KEY (TIPO_DOC, NRO_DOC) REFERENCES ALUMNO (TIPO_DOC, NRO_DOC) DEFERRABLE INITIALLY DEFERRED)");
    for (bool anidada : {false, true}) {
        Transaction t(*base);
        // Optional, so that the inner transaction exists only in the nested round. It is declared
        // after t and therefore goes first, keeping the inner transaction inside the outer one.
        std::optional<Transaction> interna;
        if (anidada)
            interna.emplace(*base);
        // No student '99' exists, so the row leaves the key unsatisfied. Committing the inner
        // transaction does not complain; the refusal appears when the outer one commits.
        base->execute("INSERT INTO NOTA VALUES ('99', 'DNI')");
        if (anidada)
            interna->commit();
        EXPECT_EQ(errorNumber([&] { t.commit(); }), err::RelatedRecordRequired) << anidada;
        // After the refused commit the transaction is still open at depth 1. If the depth had
        // already dropped to 0, the guard would have nothing to roll back and the row would stay
        // pending.
        EXPECT_EQ(base->transactionDepth(), 1) << anidada;
    }  // the guard's rollback works
    EXPECT_EQ(base->transactionDepth(), 0);
    EXPECT_EQ(contar("SELECT count(*) FROM NOTA"), 0);

    base->beginTransaction();
    base->execute("INSERT INTO NOTA VALUES ('98', 'DNI')");
    EXPECT_EQ(errorNumber([&] { base->commitTransaction(); }), err::RelatedRecordRequired);
    EXPECT_NO_THROW(base->rollbackTransaction());
    EXPECT_EQ(contar("SELECT count(*) FROM NOTA"), 0);
}

TEST_F(BaseTest, TablaCreadaConLosTiposDeSusColumnasDeOrigen)
{
    insertar("1", "PEREZ");
    base->execute("UPDATE ALUMNO SET FECHA_NAC = '2015-04-01', ACTIVO = 1, EDAD = 9");
    base->execute("CREATE TABLE NOTAS (NRO_DOC TEXT(50) COLLATE NOCASE, NOTA DOUBLE)");
    base->execute("INSERT INTO NOTAS VALUES ('1', 8.5), ('1', 7)");
    base->execute("CREATE VIEW VISTA AS SELECT APELLIDO AS AP, FECHA_NAC FROM ALUMNO");
    // Gathers the hard cases in one statement: a leading comment and a final semicolon, a date
    // reached through a view and an alias, an aggregate, a computed text and two columns with the
    // same name. The second NRO_DOC ends up as "NRO_DOC:1" in the new table.
    const QString consulta =
        "-- hecha por una consulta guardada\n"
        "CREATE TABLE RPT AS SELECT A.APELLIDO, V.FECHA_NAC, A.ACTIVO, A.EDAD, count(N.NOTA) AS CANT, avg(N.NOTA) AS"
        " PROMEDIO, A.APELLIDO || ', ' || A.NOMBRES AS NOMBRE, A.NRO_DOC, N.NRO_DOC"
        " FROM ALUMNO AS A INNER JOIN VISTA AS V ON V.AP = A.APELLIDO LEFT JOIN NOTAS AS N ON N.NRO_DOC = A.NRO_DOC"
        " WHERE A.TIPO_DOC = :tipo GROUP BY A.NRO_DOC;";
    // The parameter is in lower case and still selects the 'DNI' row, because the column compares
    // without regard to case.
    base->execute(consulta, QVariantMap{{"tipo", "dni"}});
    struct Caso {
        const char* campo;
        int tipo;
    } casos[] = {{"APELLIDO", dao::Text},   {"FECHA_NAC", dao::Date},  {"ACTIVO", dao::Boolean},
                 {"EDAD", dao::Integer},    {"CANT", dao::Long},       {"PROMEDIO", dao::Double},
                 {"NOMBRE", dao::Text},     {"NRO_DOC", dao::Text},    {"NRO_DOC:1", dao::Text}};
    for (const Caso& c : casos)
        EXPECT_EQ(base->fieldType("RPT", c.campo), c.tipo) << c.campo;
    Recordset fila = base->openRecordset("SELECT * FROM RPT");
    ASSERT_EQ(fila.recordCount(), 1);
    // The value comes back as a date and not as the text '2015-04-01', which shows that the new
    // column's type is used when reading, beyond being reported by fieldType.
    EXPECT_EQ(fila.value("FECHA_NAC"), QVariant(QDate(2015, 4, 1)));
    EXPECT_EQ(fila.value("ACTIVO"), QVariant(true));
    EXPECT_EQ(fila.value("CANT").toInt(), 2);
    // Text still compares without regard to case, in source and computed columns alike.
    EXPECT_EQ(contar("SELECT count(*) FROM RPT WHERE APELLIDO = 'perez' AND \"NRO_DOC:1\" = '1'"), 1);
    // NOMBRES is null for this student, and joining a null to a text gives null in SQL.
    EXPECT_EQ(contar("SELECT count(*) FROM RPT WHERE NOMBRE IS NULL"), 1);

    // The table must not exist already; an empty result still gets its columns and types.
    EXPECT_EQ(errorNumber([&] { base->execute(consulta, QVariantMap{{"tipo", "dni"}}); }), err::AlreadyExists);
    // WHERE 0 selects nothing, so there is no value to deduce a type from: APELLIDO must take its
    // type from the source column.
    base->execute("CREATE TABLE VACIA AS SELECT APELLIDO, count(*) + 0.5 AS X, 'A' AS Y FROM ALUMNO WHERE 0 GROUP BY APELLIDO");
    EXPECT_EQ(base->fieldType("VACIA", "APELLIDO"), dao::Text);
    EXPECT_EQ(base->fieldNames("VACIA"), (QStringList{"APELLIDO", "X", "Y"}));
    EXPECT_EQ(contar("SELECT count(*) FROM VACIA"), 0);
}

TEST_F(BaseTest, ProcesoMuertoEnMediaTransaccionDejaElArchivoComoEstaba)
{
    insertar("1", "ANTES");
    base->close();
    // The database was closed just before, because an SQLite connection must not be carried across
    // a fork. The child opens its own.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        auto b = Database::open(path, kConexion);
        b->beginTransaction();
        b->execute("DELETE FROM ALUMNO");
        // The deletion and 198 insertions stay uncommitted when SIGKILL arrives. The signal cannot
        // be caught, so nothing is rolled back or closed, and whatever had reached the disk must
        // be undone by the next opening.
        for (int i = 2; i < 200; ++i)
            b->execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC) VALUES ('DNI', ?)", {QString::number(i)});
        ::kill(::getpid(), SIGKILL);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    // Confirms that the child died by the signal. An ordinary exit would mean that it failed
    // before reaching the point under test.
    ASSERT_TRUE(WIFSIGNALED(estado));
    base = Database::open(path, kConexion);
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 1);
    EXPECT_EQ(base->scalar("SELECT APELLIDO FROM ALUMNO").toString(), "ANTES");
    EXPECT_TRUE(base->integrityCheck().isEmpty());
}

TEST_F(BaseTest, ConjuntoDeRegistros)
{
    insertar("1", "UNO");
    insertar("2", "DOS");
    insertar("3", "TRES");
    Recordset r = base->openRecordset("SELECT NRO_DOC, APELLIDO, NOMBRES, FECHA_NAC FROM ALUMNO ORDER BY NRO_DOC");
    // A new record set stands on its first row, and fields are found by name without regard to
    // case or by a position counted from 0.
    EXPECT_EQ(r.value("apellido").toString(), "UNO");
    EXPECT_EQ(r.value(0).toString(), "1");
    // A null field is null but not empty: the two helpers tell apart what a form might show alike.
    EXPECT_TRUE(isNull(r.value("Nombres")));
    EXPECT_FALSE(isEmpty(r.value("Nombres")));
    EXPECT_EQ(errorNumber([&] { r.value("NO_EXISTE"); }), err::ItemNotFound);
    r.moveLast();
    EXPECT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.value("APELLIDO").toString(), "TRES");
    r.moveNext();
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(errorNumber([&] { r.value(0); }), err::NoCurrentRecord);
    // The clone is taken while r is past the end and still starts on the first row, so it has a
    // position of its own.
    Recordset c = r.clone();
    EXPECT_EQ(c.value("APELLIDO").toString(), "UNO");
    EXPECT_TRUE(base->openRecordset("SELECT * FROM ALUMNO WHERE 0").eof());
}

// Rows handed over one by one come as a record set reads them, with the same values.
TEST_F(BaseTest, FilasUnaPorUnaComoLasLeeElConjuntoDeRegistros)
{
    // Inserted in reverse, so that the expected order can only come from the ORDER BY.
    insertar("2", "DOS");
    insertar("1", "UNO");
    base->execute("UPDATE ALUMNO SET EDAD = 7 WHERE NRO_DOC = '1'");
    const QString sql = "SELECT NRO_DOC, APELLIDO, NOMBRES, EDAD FROM ALUMNO WHERE TIPO_DOC = ? ORDER BY NRO_DOC";
    QList<QVector<QVariant>> filas;
    base->forEachRow(sql, {"DNI"}, [&](const QVector<QVariant>& fila) { filas << fila; });
    Recordset r = base->openRecordset(sql, {"DNI"});
    ASSERT_EQ(filas.size(), 2);
    // The record set advances in step with the rows collected by the callback, so each value is
    // compared with the one at the same row and column.
    for (const QVector<QVariant>& fila : filas) {
        ASSERT_EQ(fila.size(), r.fieldCount());
        for (int i = 0; i < fila.size(); ++i)
            EXPECT_EQ(fila[i], r.value(i)) << i;
        r.moveNext();
    }
    EXPECT_EQ(filas[0][3].toInt(), 7);
    EXPECT_TRUE(isNull(filas[1][2]));
    EXPECT_ANY_THROW(base->forEachRow("SELECT NO_EXISTE FROM ALUMNO", {}, [](const QVector<QVariant>&) {}));
}

// Rows handed over with their plain texts as UTF-8 bytes: the same values, a date column's
// date still a date and a text in it that is no date a text.
TEST_F(BaseTest, FilasConSusTextosEnBytesDanLosMismosValores)
{
    insertar("1", "PEÑA");
    insertar("2", "UNO");
    base->execute("UPDATE ALUMNO SET FECHA_NAC = '2001-03-15', ACTIVO = 1, EDAD = 7 WHERE NRO_DOC = '1'");
    {
        // A text in a date column, as a file written elsewhere may hold: the layer writes none.
        ColumnChecksOff sinControles(base->handle(), "ALUMNO");
        // The check on the column is lifted only while sinControles lives, that is, inside these
        // braces. Row '2' is left with a text where a date is declared.
        base->execute("UPDATE ALUMNO SET FECHA_NAC = 'sin fecha', ACTIVO = 0 WHERE NRO_DOC = '2'");
    }
    const QString sql = "SELECT NRO_DOC, APELLIDO, NOMBRES, FECHA_NAC, ACTIVO, EDAD FROM ALUMNO ORDER BY NRO_DOC";
    QList<QVector<QVariant>> filas, enBytes;
    base->forEachRow(sql, {}, [&](const QVector<QVariant>& fila) { filas << fila; });
    // The type of the callback's argument selects this form of forEachRow: cells instead of
    // finished values. A cell flagged as text is read from its UTF-8 bytes and any other from
    // value, and the rebuilt rows must equal those of the plain form.
    base->forEachRow(sql, {}, [&](const QVector<Database::Cell>& celdas) {
        QVector<QVariant> fila;
        for (const Database::Cell& c : celdas)
            fila << (c.isText ? QVariant(QString::fromUtf8(c.utf8)) : c.value);
        enBytes << fila;
    });
    ASSERT_EQ(enBytes.size(), 2);
    EXPECT_EQ(enBytes, filas);
    EXPECT_EQ(enBytes[0][1], QString("PEÑA"));
    EXPECT_EQ(enBytes[0][3], QDate(2001, 3, 15));
    EXPECT_EQ(enBytes[1][3], QString("sin fecha"));
    // Equal variants need not have equal types, since true can compare equal to 1, so the type of
    // ACTIVO is checked separately.
    EXPECT_EQ(enBytes[0][4].typeId(), QMetaType::Bool);
}

TEST_F(BaseTest, TablaEditableConBusquedaPorClave)
{
    // Opened by its table name the record set can be edited; the same table opened through a
    // SELECT, at the end of this test, refuses addNew.
    Recordset t = base->openRecordset("ALUMNO");
    t.addNew();
    t.setValue("tipo_doc", "DNI");
    t.setValue("NRO_DOC", "10");
    t.setValue("FECHA_NAC", QDate(2015, 6, 30));
    t.setValue("ACTIVO", true);
    t.update();
    // The same number with another document type is a different key, so both rows must coexist and
    // seek has to use the two parts.
    t.addNew();
    t.setValue("TIPO_DOC", "LE");
    t.setValue("NRO_DOC", "10");
    t.update();
    EXPECT_EQ(t.recordCount(), 2);

    // The values follow the order of the primary key: type first, then number. A hit makes that
    // row current, and edit and remove act on it.
    ASSERT_TRUE(t.seek({"dni", "10"}));  // text keys ignore case
    EXPECT_EQ(t.value("FECHA_NAC").toDate(), QDate(2015, 6, 30));
    EXPECT_EQ(t.value("ACTIVO").toBool(), true);
    t.edit();
    t.setValue("APELLIDO", "NUEVO");
    t.update();
    EXPECT_EQ(base->scalar("SELECT APELLIDO FROM ALUMNO WHERE TIPO_DOC = 'DNI'").toString(), "NUEVO");
    EXPECT_EQ(base->scalar("SELECT FECHA_NAC FROM ALUMNO WHERE TIPO_DOC = 'DNI'").toString(), "2015-06-30");

    // A failed search both returns false and leaves noMatch set.
    EXPECT_FALSE(t.seek({"DNI", "99"}));
    EXPECT_TRUE(t.noMatch());
    ASSERT_TRUE(t.seek({"LE", "10"}));
    t.remove();
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 1);
    EXPECT_EQ(t.recordCount(), 1);

    t.addNew();
    t.setValue("TIPO_DOC", "DNI");
    t.setValue("NRO_DOC", "10");
    // addNew and setValue accept the repeated key without complaint; the duplicate appears when
    // update writes the row.
    EXPECT_EQ(errorNumber([&] { t.update(); }), err::DuplicateKey);

    Recordset soloLectura = base->openRecordset("SELECT * FROM ALUMNO");
    EXPECT_EQ(errorNumber([&] { soloLectura.addNew(); }), err::InvalidOperation);
}

TEST_F(BaseTest, DefinicionesDeTablas)
{
    EXPECT_TRUE(base->tableExists("ALUMNO"));
    EXPECT_FALSE(base->tableExists("alumno"));  // exact name
    EXPECT_FALSE(base->tableExists("sys_propiedades"));
    EXPECT_EQ(base->tableNames(), QStringList{"ALUMNO"});

    // After name, type and size come whether a value is required, whether an empty text is
    // accepted and the default. So descripcion, with true and false, must refuse both a missing
    // value and '', and alta starts as false.
    base->createTable("MOTIVO", {{"idMotivo", "COUNTER"}, {"descripcion", "TEXT", 80, true, false},
                                 {"tipo", "BYTE"}, {"monto", "CURRENCY"}, {"nota", "MEMO"}, {"peso", "DOUBLE"},
                                 {"alta", "BIT", 0, false, true, false}},
                      {"idMotivo"});
    // Field names are matched without regard to case, as IDMOTIVO shows, and a counter reads as
    // Long. A missing field and a missing table both give 0 and raise nothing.
    struct Caso {
        const char* tabla;
        const char* campo;
        int tipo;
    } casos[] = {{"MOTIVO", "IDMOTIVO", dao::Long}, {"MOTIVO", "descripcion", dao::Text}, {"MOTIVO", "tipo", dao::Byte},
                 {"MOTIVO", "monto", dao::Currency}, {"MOTIVO", "nota", dao::Memo}, {"MOTIVO", "peso", dao::Double},
                 {"MOTIVO", "alta", dao::Boolean}, {"ALUMNO", "EDAD", dao::Integer},
                 {"ALUMNO", "FECHA_NAC", dao::Date}, {"ALUMNO", "NADA", 0}, {"NADA", "X", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(base->fieldType(c.tabla, c.campo), c.tipo) << c.tabla << "." << c.campo;

    base->execute("INSERT INTO MOTIVO (descripcion) VALUES ('A'), ('B')");
    EXPECT_EQ(contar("SELECT max(idMotivo) FROM MOTIVO"), 2);
    EXPECT_EQ(contar("SELECT alta FROM MOTIVO WHERE idMotivo = 1"), 0);  // default
    // The two refusals have different numbers: an empty text breaks the column's rule, while a row
    // that leaves the column out lacks a required value.
    EXPECT_EQ(errorNumber([&] { base->execute("INSERT INTO MOTIVO (descripcion) VALUES ('')"); }), err::ValidationRule);
    EXPECT_EQ(errorNumber([&] { base->execute("INSERT INTO MOTIVO (tipo) VALUES (1)"); }), err::ValueRequired);

    base->addField("MOTIVO", {"extra", "SHORT"});
    EXPECT_EQ(base->fieldType("MOTIVO", "extra"), dao::Integer);
    base->dropField("MOTIVO", "extra");
    EXPECT_EQ(base->fieldType("MOTIVO", "extra"), 0);
    base->createIndex("MOTIVO", "idxTipo", {"tipo"}, false);
    EXPECT_TRUE(base->indexExists("IDXTIPO"));
    base->dropIndex("idxTipo");
    EXPECT_FALSE(base->indexExists("idxTipo"));
    EXPECT_EQ(base->primaryKey("ALUMNO"), (QStringList{"TIPO_DOC", "NRO_DOC"}));
    base->dropTable("MOTIVO");
    EXPECT_FALSE(base->tableExists("MOTIVO"));
    EXPECT_EQ(errorNumber([&] { base->dropTable("MOTIVO"); }), err::TableNotFound);
}

TEST_F(BaseTest, ConsultasGuardadas)
{
    insertar("1", "PEREZ");
    insertar("2", "GOMEZ");
    base->createQueryDef("qryTodos", "SELECT NRO_DOC, APELLIDO FROM ALUMNO ORDER BY NRO_DOC");
    // Without parameters, as in qryTodos, a saved query can be used by name inside other SQL. This
    // one needs its pattern and the next one changes data, so they go through openQueryDef and
    // runQueryDef.
    base->createQueryDef("qryPorApellido", "SELECT NRO_DOC FROM ALUMNO WHERE APELLIDO LIKE :patron");
    base->createQueryDef("qryBorrar", "DELETE FROM ALUMNO WHERE NRO_DOC = :doc");

    EXPECT_TRUE(base->queryDefExists("QRYTODOS"));
    EXPECT_FALSE(base->tableExists("qryTodos"));  // a view is not a table
    EXPECT_EQ(base->openRecordset("qrytodos").recordCount(), 2);      // by name, as a view
    EXPECT_EQ(contar("SELECT count(*) FROM qryTodos"), 2);
    EXPECT_EQ(base->openQueryDef("QRYPORAPELLIDO", {{"patron", "gom%"}}).value(0).toString(), "2");
    EXPECT_EQ(errorNumber([&] { base->openQueryDef("qryPorApellido"); }), err::TooFewParameters);
    base->runQueryDef("qryBorrar", {{"doc", "1"}});
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 1);
    EXPECT_TRUE(base->queryDefSql("qryBorrar").startsWith("DELETE"));

    base->deleteQueryDef("QRYtodos");
    EXPECT_FALSE(base->queryDefExists("qryTodos"));
    // After deletion the number depends on what was asked: opening the name as a source of rows
    // reports a missing table, while asking for its SQL reports a missing item.
    EXPECT_EQ(errorNumber([&] { base->openRecordset("qryTodos"); }), err::TableNotFound);
    EXPECT_EQ(errorNumber([&] { base->queryDefSql("qryTodos"); }), err::ItemNotFound);
    EXPECT_EQ(errorNumber([&] { base->createQueryDef("qryBorrar", "SELECT 1"); }), err::AlreadyExists);
}

TEST_F(BaseTest, Propiedades)
{
    // Reading a property that does not exist gives an empty value, but writing it raises: it has
    // to be created first, and from then on setProperty replaces the value.
    EXPECT_TRUE(isEmpty(base->property("VantoraVersion")));
    EXPECT_EQ(errorNumber([&] { base->setProperty("VantoraVersion", "40"); }), err::PropertyNotFound);
    base->createProperty("VantoraVersion", "50SP08");
    base->createProperty("TipoExportacion", 3);
    EXPECT_EQ(base->property("vantoraversion").toString(), "50SP08");
    base->setProperty("VantoraVersion", "40");
    EXPECT_EQ(base->property("VantoraVersion").toString(), "40");
    EXPECT_EQ(base->property("TipoExportacion").toInt(), 3);
}

TEST_F(BaseTest, FuncionesDelDialectoAntiguo)
{
    base->execute("CREATE TABLE NUM (id INTEGER, v DOUBLE, t TEXT)");
    // Stored in the order 3, 1, 2, so First must give 3 and Last 2. Neither smallest nor largest
    // would give that pair, which shows that the position of the row decides.
    base->execute("INSERT INTO NUM VALUES (3, 2.5, '12 3abc'), (1, 3.5, '  -4.5e1x'), (2, -2.5, 'abc')");
    EXPECT_EQ(base->scalar("SELECT First(id) FROM (SELECT id FROM NUM ORDER BY rowid)").toInt(), 3);
    EXPECT_EQ(base->scalar("SELECT Last(id) FROM (SELECT id FROM NUM ORDER BY rowid)").toInt(), 2);
    EXPECT_TRUE(isNull(base->scalar("SELECT First(id) FROM NUM WHERE 0")));
    // CInt rounds halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and it reads a
    // comma as the decimal mark, so '12,6' gives 13. Val skips blanks and stops at the first
    // character that cannot continue the number: '12 3abc' gives 123 and '-4.5e1x' gives -45.
    struct Caso {
        const char* sql;
        QVariant esperado;
    } casos[] = {
        {"SELECT CInt(2.5)", 2},  {"SELECT CInt(3.5)", 4}, {"SELECT CInt(-2.5)", -2}, {"SELECT CInt(2.6)", 3},
        {"SELECT CInt('7')", 7},  {"SELECT Val('12 3abc')", 123}, {"SELECT Val('  -4.5e1x')", -45},
        {"SELECT Val('abc')", 0}, {"SELECT Val('3.25')", 3.25}, {"SELECT CStr(5)", "5"}, {"SELECT CStr(2.5)", "2.5"},
        {"SELECT CStr('x')", "x"}, {"SELECT iif(1 = 1, 'si', 'no')", "si"},
        // Digits alone and the texts around them read alike.
        {"SELECT CInt('007')", 7}, {"SELECT CInt(' 45 ')", 45}, {"SELECT CInt('12,6')", 13},
        {"SELECT CInt('1234567890123456')", 1234567890123456LL}, {"SELECT CStr(-12)", "-12"},
        {"SELECT CStr(-9223372036854775808)", "-9223372036854775808"}, {"SELECT typeof(CStr(0))", "text"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(base->scalar(c.sql), c.esperado) << c.sql;
}

// A large school's file, opened and held: `filas` rows of about 200 bytes.
struct BaseGrande {
    explicit BaseGrande(int filas)
    {
        {
            // The inner block closes the new database before its size is measured and before it is
            // opened again to be held.
            auto nueva = Database::create(path, kClave);
            nueva->execute("CREATE TABLE RELLENO (ID LONG, TEXTO TEXT(250) COLLATE NOCASE)");
            nueva->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                           " INSERT INTO RELLENO SELECT i, printf('%0200d', i) FROM n",
                           {filas});
        }
        tamano = QFileInfo(path).size();
        base = Database::open(path, kConexion, true);
    }
    // Declared first because path is built from it, and destroyed last, once base has closed the
    // file.
    QTemporaryDir dir;
    const QString path = dir.filePath("grande.mdb");
    qint64 tamano = 0;
    std::unique_ptr<Database> base;
};

// The process's resident memory, in bytes.
qint64 residente()
{
    QFile estado("/proc/self/status");
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   12345 kB" loses its six-character label, its blanks and its unit,
    // and 12345 * 1024 gives 12641280 bytes. Without that line the result is -1, which the caller
    // checks before comparing.
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The compaction's copy goes to a temporary file: a large school's database is never held
// whole in memory.
TEST(Mantenimiento, CompactarNoRetieneLaBaseEnMemoria)
{
    BaseGrande grande(200000);
    // Makes sure that the file is large enough for the limit on memory to mean something.
    ASSERT_GT(grande.tamano, 40 * 1024 * 1024);
    grande.base->execute("DELETE FROM RELLENO WHERE ID % 10 = 0");
    sqlite3_int64 actual = 0, pico = 0;
    // The final 1 resets the peak to the present use, so the next reading covers the compaction
    // and not the loading of the rows. The counter belongs to SQLite in the whole process, and a
    // copy held in memory would show up in it.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &actual, &pico, 1);
    grande.base->compact();
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &actual, &pico, 0);
    EXPECT_LT(pico, grande.tamano / 2);
    // One row in ten was deleted, so the compacted file must be at least 5 percent smaller; 180000
    // of the 200000 rows remain.
    EXPECT_LT(QFileInfo(grande.path).size(), grande.tamano * 95 / 100);
    EXPECT_EQ(grande.base->scalar("SELECT count(*) FROM RELLENO").toInt(), 180000);
    EXPECT_TRUE(grande.base->integrityCheck().isEmpty());
}

// Reading every page of a large school leaves in the process at most the page cache, not the
// file: pages read through a map of the file stayed resident until it closed.
TEST(Mantenimiento, LeerTodaLaBaseNoLaRetieneEnMemoria)
{
    BaseGrande grande(300000);
    ASSERT_GT(grande.tamano, 60 * 1024 * 1024);
    const qint64 antes = residente();
    ASSERT_GT(antes, 0);
    // There is no index to answer a search by ending, so each query reads the whole table. One row
    // in ten ends in the given digit: 30000 of 300000.
    EXPECT_EQ(grande.base->scalar("SELECT count(*) FROM RELLENO WHERE TEXTO LIKE '%7'").toInt(), 30000);
    EXPECT_EQ(grande.base->scalar("SELECT count(*) FROM RELLENO WHERE TEXTO LIKE '%3'").toInt(), 30000);
    EXPECT_LT(residente() - antes, grande.tamano / 2);
}

TEST_F(BaseTest, CompactarYVerificar)
{
    for (int i = 0; i < 300; ++i)
        insertar(QString::number(i), "X");
    base->execute("DELETE FROM ALUMNO");
    EXPECT_NO_THROW(base->compact());
    EXPECT_TRUE(base->integrityCheck().isEmpty());
    // A connection set to a cache of its own keeps it after the compaction.
    base->execute("PRAGMA cache_size=-4096");
    base->compact();
    EXPECT_EQ(base->scalar("PRAGMA cache_size").toInt(), -4096);
    base->beginTransaction();
    // Compaction is refused inside a transaction, and the rollback that follows still works.
    EXPECT_EQ(errorNumber([&] { base->compact(); }), err::InvalidOperation);
    base->rollbackTransaction();
}

// Compacted into a new file: the same rows, a sound file with no free page, and the connection
// keeps waiting for the disk on its own commits. Inside a transaction: refused, no file left.
TEST_F(BaseTest, CompactarEnOtroArchivo)
{
    for (int i = 0; i < 300; ++i)
        insertar(QString::number(i), "X");
    // Keeps the numbers divisible by 3, from 0 to 297: 100 of the 300 rows.
    base->execute("DELETE FROM ALUMNO WHERE CAST(NRO_DOC AS INTEGER) % 3 <> 0");
    // The source must have free pages before the copy, or finding none in the compacted file would
    // prove nothing.
    ASSERT_GT(contar("PRAGMA freelist_count"), 0);
    const QString compactada = dir.filePath("compactada.mdb");
    EXPECT_EQ(compactDatabaseTo(*base, compactada), QStringList());
    // 2 is SQLite's FULL setting, which waits for the disk at commit. It is read again after the
    // refused compaction, so neither outcome may leave the connection with a weaker one.
    EXPECT_EQ(contar("PRAGMA synchronous"), 2);
    {
        auto copia = Database::openReadOnly(compactada, ";PWD=" + kClave);
        EXPECT_EQ(copia->scalar("SELECT count(*) FROM ALUMNO").toInt(), 100);
        EXPECT_EQ(copia->scalar("PRAGMA freelist_count").toInt(), 0);
    }
    QFile::remove(compactada);
    base->beginTransaction();
    EXPECT_EQ(errorNumber([&] { compactDatabaseTo(*base, compactada); }), err::InvalidOperation);
    base->rollbackTransaction();
    EXPECT_FALSE(QFileInfo::exists(compactada));
    EXPECT_EQ(contar("PRAGMA synchronous"), 2);
}

TEST(ClavesDeUsuario, HashSaladoYVerificable)
{
    const QString h1 = hashPassword("SECRETO");
    const QString h2 = hashPassword("SECRETO");
    EXPECT_TRUE(h1.startsWith("$argon2id$")) << h1.toStdString();
    EXPECT_FALSE(needsRehash(h1));
    EXPECT_NE(h1, h2);  // salted
    EXPECT_FALSE(h1.contains("SECRETO"));
    EXPECT_TRUE(verifyPassword("SECRETO", h1));
    EXPECT_FALSE(verifyPassword("secreto", h1));
    // The stored value must be a recognised hash: a plain text does not verify, even against
    // itself.
    EXPECT_FALSE(verifyPassword("SECRETO", "SECRETO"));
    // The PBKDF2 form of earlier builds still verifies, and asks to be replaced.
    const QString viejo = hashDatabasePassword("SECRETO");
    EXPECT_TRUE(isPasswordHash(viejo));
    EXPECT_TRUE(verifyPassword("SECRETO", viejo));
    EXPECT_FALSE(verifyPassword("SECRETA", viejo));
    EXPECT_TRUE(needsRehash(viejo));
    // The stored PBKDF2-HMAC-SHA256 form (RFC 7914's vector: "passwd", salt "salt", one round).
    EXPECT_TRUE(verifyPassword("passwd", "pbkdf2-sha256$1$" + QString::fromLatin1(QByteArray("salt").toBase64()) + "$" +
                                             QString::fromLatin1(QByteArray::fromHex("55ac046e56e3089fec1691c22544b605"
                                                                                     "f94185216dde0465e68b9d57c20dacbc")
                                                                     .toBase64())));
    // A hash of earlier builds (20,000 rounds) still verifies.
    EXPECT_TRUE(verifyPassword("SECRETO", "pbkdf2-sha256$20000$AAECAwQFBgcICQoLDA0ODw==$" +
                                              QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(
                                                  QCryptographicHash::Sha256, "SECRETO",
                                                  QByteArray::fromBase64("AAECAwQFBgcICQoLDA0ODw=="), 20000, 32)
                                                                      .toBase64())));
    // An Argon2id hash of another cost (64 MiB, earlier builds) verifies and asks to be replaced.
    const QByteArray clave("SECRETO");
    // The constant includes room for the closing null, so the buffer can be read as a C string
    // below.
    char otroCosto[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(otroCosto, clave.constData(), quint64(clave.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE), 0);
    EXPECT_TRUE(verifyPassword("SECRETO", QString::fromLatin1(otroCosto)));
    EXPECT_TRUE(needsRehash(QString::fromLatin1(otroCosto)));
    // In the encoded form m is the memory in KiB and t the number of passes, so a new hash uses 19
    // MiB and two passes. Changing the cost makes this line fail on purpose, along with what
    // needsRehash must accept.
    EXPECT_TRUE(h1.contains("m=19456,t=2")) << h1.toStdString();
}

namespace {

// The process's open descriptors.
qsizetype descriptoresAbiertos()
{
    return QDir("/proc/self/fd").entryList(QDir::System | QDir::NoDotAndDotDot).size();
}

}  // namespace

// Starting the disk's writes in a transaction opens no descriptor and changes nothing of it: a
// rollback still takes its rows back.
TEST(Escritura, EmpezarAEscribirEnDiscoNoAbreNadaNiCierraLaTransaccion)
{
    QTemporaryDir dir;
    auto base = Database::create(dir.filePath("base.mdb"), "x");
    base->execute("CREATE TABLE T (A LONG, B TEXT(50))");
    const auto descriptores = descriptoresAbiertos;
    // The rollback round comes first and has to leave the table empty, because the committed round
    // then expects exactly 20000 rows and not 40000.
    for (const bool confirmar : {false, true}) {
        {
            Transaction transaccion(*base);
            base->execute("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20000)"
                          " INSERT INTO T SELECT I, printf('fila %d', I) FROM N");
            base->writeChangedPages();
            // Counted after the pages were written, so that files opened for that writing are not
            // charged to startWriteback.
            const qsizetype antes = descriptores();
            base->startWriteback();
            EXPECT_EQ(descriptores(), antes);
            if (confirmar)
                transaccion.commit();
        }
        EXPECT_EQ(base->scalar("SELECT COUNT(*) FROM T").toInt(), confirmar ? 20000 : 0);
    }
}

// The syncs made aside while a transaction writes open no descriptor and change nothing of it:
// a rollback still takes its rows back, a commit keeps them, and the file stays sound. One that
// waits an hour between syncs ends at once when it goes.
TEST(Escritura, SincronizarApartePorUnaTransaccionNoAbreNadaNiLaCambia)
{
    QTemporaryDir dir;
    auto base = Database::create(dir.filePath("base.mdb"), "x");
    base->execute("CREATE TABLE T (A LONG, B TEXT(50))");
    // Adds 2000 rows per call. One call comes before the syncs begin and nine while they run,
    // which makes the 20000 rows expected after a commit.
    const auto escribir = [&] {
        base->execute("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000)"
                      " INSERT INTO T SELECT I, printf('fila %d', I) FROM N");
        base->writeChangedPages();
    };
    for (const bool confirmar : {false, true}) {
        {
            Transaction transaccion(*base);
            escribir();
            const qsizetype antes = descriptoresAbiertos();
            // The short interval makes syncs coincide with the writes that follow. Declared after
            // transaccion, it is still running during the commit and ends before the transaction's
            // guard does.
            const SyncAside aparte(*base, std::chrono::milliseconds(1));
            for (int tanda = 1; tanda < 10; ++tanda) {
                escribir();
                EXPECT_EQ(descriptoresAbiertos(), antes);
            }
            if (confirmar)
                transaccion.commit();
        }
        EXPECT_EQ(base->scalar("SELECT COUNT(*) FROM T").toInt(), confirmar ? 20000 : 0);
    }
    EXPECT_EQ(base->scalar("PRAGMA integrity_check").toString(), "ok");
    const qsizetype antes = descriptoresAbiertos();
    { const SyncAside lenta(*base, std::chrono::hours(1)); }
    EXPECT_EQ(descriptoresAbiertos(), antes);
}

// Work tables free their pages without overwriting them; the school's file overwrites what it
// frees, and after a commit its journal, kept while the file is held, holds nothing of before.
TEST(Conexion, LoBorradoNoQuedaEnElArchivoNiEnSuJournalYLoDeTrabajoNoSeSobrescribe)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("base.mdb");
    auto base = Database::create(ruta, "x");
    EXPECT_EQ(base->scalar("PRAGMA main.secure_delete").toInt(), 1);
    EXPECT_EQ(base->scalar("PRAGMA temp.secure_delete").toInt(), 0);
    // A file that cannot be opened counts as not containing the text, so the check on the journal
    // also holds when there is no journal.
    const auto contiene = [](const QString& archivo, const char* texto) {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(texto);
    };

    base->execute("CREATE TABLE T (A TEXT(50))");
    base->execute("INSERT INTO T VALUES ('DATO-BORRADO-7319'), ('CLAVE-VIEJA-5521')");
    base->execute("DELETE FROM T WHERE A = 'DATO-BORRADO-7319'");
    base->execute("UPDATE T SET A = 'CLAVE-NUEVA'");
    // Looked for while the database is open, since closing removes the journal. One text was
    // deleted and the other replaced by a shorter one, and neither may remain in either file.
    for (const char* antes : {"DATO-BORRADO-7319", "CLAVE-VIEJA-5521"}) {
        EXPECT_FALSE(contiene(ruta + "-journal", antes)) << antes;
        EXPECT_FALSE(contiene(ruta, antes)) << antes;
    }
    base->close();
    EXPECT_FALSE(QFileInfo::exists(ruta + "-journal"));
}

// A write the disk refuses is said in Spanish, by what the disk said, with the number of a
// disk error; the change is not kept.
TEST_F(BaseTest, UnaEscrituraQueElDiscoRechazaSeDiceEnCastellano)
{
    // The database is closed and opened again once disco is in place, so that the file is opened
    // under its watch.
    base.reset();
    // Writes refused with the system's error once it is set, as a full or read-only disk does.
    int fallo = 0;
    // The function is asked at each change and reads fallo by reference: 0 lets the write through,
    // and any other value is the system error it fails with. The loop can therefore break and
    // restore the disk without reopening the database.
    DiscoVigilado disco([&](DiscoVigilado::Cambio c) { return c == DiscoVigilado::Cambio::escritura ? fallo : 0; });
    base = Database::open(path, kConexion);
    struct Caso {
        int sistema;
        const char* dice;
    };
    const Caso casos[] = {
        {ENOSPC, "el disco está lleno"},
        {EROFS, "el disco es de sólo lectura"},
        {EIO, "no se pudo leer o escribir la base de datos"},
    };
    for (const Caso& c : casos) {
        fallo = c.sistema;
        int numero = 0;
        QString texto;
        try {
            insertar("30111222", "PEÑA");
        } catch (const DbError& e) {
            numero = e.number();
            texto = e.text();
        }
        // Cleared before the checks, so that the count below and the next round find a working
        // disk. If the insertion had not thrown, numero would still be 0 and the comparison would
        // fail.
        fallo = 0;
        EXPECT_EQ(numero, err::DiskError) << c.dice;
        EXPECT_TRUE(texto.startsWith("3043: Error de disco: ")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dice))) << texto.toStdString();
        // The engine's own English wording must not leak into the message.
        EXPECT_FALSE(texto.contains("disk") || texto.contains("I/O")) << texto.toStdString();
        // The same document number is inserted in each round, which also depends on the earlier
        // rounds having left no row behind.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ALUMNO"), 0) << c.dice;
    }
    // disco is a local variable and would be destroyed before the test class's base, so the
    // database is closed here while disco still exists.
    base.reset();
}
