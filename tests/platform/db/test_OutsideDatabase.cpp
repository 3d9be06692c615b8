/*
 * Checks how a database file made elsewhere is opened, inspected and refused, and that reading it
 * changes neither the file nor its folder. Most tests write a small SQLite file through
 * crearArchivo(), which uses the plain engine so that nothing under test shapes the data, then
 * read it through OutsideDatabase. revisar() runs the usual sequence of open, layout check and
 * value check, and turns a refusal into a value that can be compared. huella() and contenido()
 * have to be taken after the file is written and before it is opened, then again afterwards. The
 * later tests compare checks made on other threads with the same checks made in sequence.
 */
#include "platform/db/Database.h"
#include "platform/db/OutsideDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace db;

namespace {

// A file made by another tool: plain SQL on a plain connection.
void crearArchivo(const QString& path, const QString& sql)
{
    // Opens the path or creates it, so a second call on the same path changes the existing file
    // instead of starting over. The ASSERT leaves only this helper, not the test that called it.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
    char* error = nullptr;
    const QString todo = "PRAGMA synchronous = OFF;" + sql;
    // sqlite3_exec runs the statements in order and stops at the first that fails, leaving the
    // earlier ones in effect. The error text is allocated by SQLite and must go back through
    // sqlite3_free, which accepts null.
    const int rc = sqlite3_exec(h, todo.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    // Closing the last connection to a WAL file also folds the log into the file and removes it,
    // so callers find a single file afterwards.
    sqlite3_close(h);
}

// The sound rows sit on the limits of the types: 32767 and -32768 for SHORT, and an APELLIDO of
// ten letters that takes 14 bytes in UTF-8, with nulls and dates with and without a time. SQLite
// does not enforce TEXT(10) or SHORT, so later statements can store values that break them. ID is
// LONG, not INTEGER, so it is an ordinary column and not an alias of the rowid.
const QString kAlumnos =
    "CREATE TABLE ALUMNO (ID LONG PRIMARY KEY, APELLIDO TEXT(10), FECHA_NAC DATETIME, EDAD SHORT, NOTA DOUBLE, ACTIVO BIT);"
    "INSERT INTO ALUMNO VALUES (1, 'ÑANDÚÑANDÚ', '2010-03-01', 32767, 7.5, -1);"
    "INSERT INTO ALUMNO VALUES (2, 'GOMEZ', '2011-12-31 10:20:30', NULL, NULL, 0);"
    "INSERT INTO ALUMNO VALUES (3, NULL, NULL, -32768, 1e300, NULL);";

// The table is asked for in lower case although the file has ALUMNO: the lookup must ignore case,
// and the layout messages quote the name as asked, «alumno».
const QList<TableRead> kLecturas = {{"alumno", {"ID", "APELLIDO", "FECHA_NAC", "EDAD", "NOTA", "ACTIVO"}}};
// APELLIDO carries a collation that the file's own column lacks. The limit of ten must still be
// taken from the type, and the missing collation is no reason to refuse.
const QList<ValueCheck> kTipos = {{"ID", "LONG"},         {"APELLIDO", "TEXT(10) COLLATE NOCASE"},
                                  {"FECHA_NAC", "DATETIME"}, {"EDAD", "SHORT"},
                                  {"NOTA", "DOUBLE"},     {"ACTIVO", "BIT"}};

QByteArray huella(const QString& path)
{
    // A file that cannot be opened gives an empty array, which never equals the 32 bytes of a
    // digest.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

QStringList contenido(const QString& carpeta)
{
    // Hidden files count too, and the order by name makes two listings comparable. A leftover
    // journal, log or shared-memory file would show up here.
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Opens the file and runs the importer's checks; the refusal, if any.
std::optional<OutsideFileError> revisar(const QString& path)
{
    // Only OutsideFileError becomes a result; another kind of exception escapes and fails the
    // test. The base is gone before the function returns, so the caller's second listing of the
    // folder shows what is left after closing.
    try {
        auto base = OutsideDatabase::open(path);
        // The layout goes first so that a missing table or column, a view or a virtual table gets
        // its own refusal before a value is read.
        base->checkLayout(kLecturas);
        // ID is the key that messages use to name the row, as in "en la fila de clave 2".
        base->checkValues("ALUMNO", kTipos, {"ID"});
    } catch (const OutsideFileError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace

// Each case takes the sound file, applies one change and expects either acceptance or one kind of
// refusal. Neighbouring cases fix the limits: 'ABCDEFGHIÑ' has ten letters in 11 bytes and passes,
// while 'ÑANDÚÑANDÚS' has 11 letters and is refused, so the size counts characters, not bytes.
// Likewise 32767 passes as SHORT and 32768 does not, and '2024-02-29' passes while '2023-02-30'
// does not. The literal 9e999 overflows to infinity, and CAST of a blob to TEXT keeps its bytes
// without validating them.
TEST(ArchivoExterno, TablaDeArchivosHostiles)
{
    // The virtual table case needs the FTS5 module in the linked SQLite; without it the file could
    // not even be made.
    const bool fts5 = sqlite3_compileoption_used("ENABLE_FTS5");
    struct Caso {
        const char* nombre;
        QString cambio;  // SQL run on the sound file
        // Empty means that the file must be accepted.
        std::optional<Refusal> rechazo;
        // When empty, only the kind of refusal is compared, not its text.
        QString mensaje;
    } casos[] = {
        {"sano", "", std::nullopt, ""},
        {"vista", "ALTER TABLE ALUMNO RENAME TO A2; CREATE VIEW ALUMNO AS SELECT * FROM A2", Refusal::NotATable,
         "«alumno» es una vista en el archivo, no una tabla."},
        {"desencadenador", "CREATE TABLE OTRA (X); CREATE TRIGGER T_BORRA AFTER INSERT ON OTRA BEGIN DELETE FROM ALUMNO; END",
         Refusal::Trigger, "El archivo contiene el desencadenador «T_BORRA»; no se aceptan archivos con desencadenadores."},
        {"falta la tabla", "DROP TABLE ALUMNO", Refusal::MissingTable, "El archivo no tiene la tabla «alumno»."},
        {"falta una columna", "ALTER TABLE ALUMNO DROP COLUMN NOTA", Refusal::MissingColumn,
         "La tabla «alumno» del archivo no tiene la columna «NOTA»."},
        {"tabla virtual", "ALTER TABLE ALUMNO RENAME TO A2; CREATE VIRTUAL TABLE ALUMNO USING fts5(ID, APELLIDO, FECHA_NAC, EDAD, NOTA, ACTIVO)",
         Refusal::VirtualTable, "La tabla «alumno» del archivo es una tabla virtual, no una tabla común."},
        {"UTF-8 inválido", "UPDATE ALUMNO SET APELLIDO = CAST(X'50C328' AS TEXT) WHERE ID = 2", Refusal::BadText,
         "La columna «APELLIDO» de la tabla «ALUMNO» del archivo tiene un texto que no es válido en la fila de clave 2."},
        {"UTF-8 con sustituto", "UPDATE ALUMNO SET APELLIDO = CAST(X'EDA080' AS TEXT) WHERE ID = 2", Refusal::BadText, ""},
        {"UTF-8 inválido tras ocho letras", "UPDATE ALUMNO SET APELLIDO = CAST(X'4142434445464748C328' AS TEXT) WHERE ID = 2",
         Refusal::BadText, ""},
        {"diez letras, la última de dos bytes", "UPDATE ALUMNO SET APELLIDO = 'ABCDEFGHIÑ' WHERE ID = 2", std::nullopt, ""},
        {"once letras con acentos", "UPDATE ALUMNO SET APELLIDO = 'ÑANDÚÑANDÚS' WHERE ID = 2", Refusal::TooLong, ""},
        {"binario en texto", "UPDATE ALUMNO SET APELLIDO = X'00' WHERE ID = 3", Refusal::BadText, ""},
        {"once letras con eñe", "UPDATE ALUMNO SET APELLIDO = 'ÑABCDEFGHIJ' WHERE ID = 2", Refusal::TooLong, ""},
        {"texto largo", "UPDATE ALUMNO SET APELLIDO = 'ABCDEFGHIJK' WHERE ID = 2", Refusal::TooLong,
         "La columna «APELLIDO» de la tabla «ALUMNO» del archivo tiene un texto más largo que su tamaño en la fila de clave 2."},
        {"fecha imposible", "UPDATE ALUMNO SET FECHA_NAC = '2023-02-30' WHERE ID = 3", Refusal::BadDate,
         "La columna «FECHA_NAC» de la tabla «ALUMNO» del archivo tiene una fecha que no existe (2023-02-30) en la fila de clave 3."},
        {"fecha en otra forma", "UPDATE ALUMNO SET FECHA_NAC = '30/01/2023' WHERE ID = 3", Refusal::BadDate, ""},
        {"29 de febrero de un año bisiesto", "UPDATE ALUMNO SET FECHA_NAC = '2024-02-29 23:59:59' WHERE ID = 3",
         std::nullopt, ""},
        {"año cero", "UPDATE ALUMNO SET FECHA_NAC = '0000-01-01' WHERE ID = 3", std::nullopt, ""},
        {"hora 24", "UPDATE ALUMNO SET FECHA_NAC = '2011-12-31 24:00:00' WHERE ID = 2", Refusal::BadDate, ""},
        {"fecha numérica", "UPDATE ALUMNO SET FECHA_NAC = 45000 WHERE ID = 3", Refusal::BadDate, ""},
        {"SHORT fuera de rango", "UPDATE ALUMNO SET EDAD = 32768 WHERE ID = 2", Refusal::BadNumber,
         "La columna «EDAD» de la tabla «ALUMNO» del archivo tiene un número fuera del rango de su tipo (32768) en la fila de clave 2."},
        {"SHORT con decimales", "UPDATE ALUMNO SET EDAD = 3.5 WHERE ID = 2", Refusal::BadNumber, ""},
        {"texto en número", "UPDATE ALUMNO SET EDAD = 'doce' WHERE ID = 2", Refusal::BadNumber, ""},
        {"LONG fuera de rango", "UPDATE ALUMNO SET ID = 2147483648 WHERE ID = 3", Refusal::BadNumber, ""},
        {"DOUBLE infinito", "UPDATE ALUMNO SET NOTA = 9e999 WHERE ID = 2", Refusal::BadNumber, ""},
        {"BIT que no es sí ni no", "UPDATE ALUMNO SET ACTIVO = 2 WHERE ID = 2", Refusal::BadNumber, ""},
    };
    // The whole table runs in both encodings, because a text limit or a date must give the same
    // answer however the file stores its text.
    for (const QString encoding : {"UTF-8", "UTF-16le"}) {
        for (const Caso& caso : casos) {
            // The bad-text cases give their bytes as UTF-8. In a UTF-16 file the same CAST would
            // read them as 16-bit units, which is a different text, so they run in UTF-8 alone.
            if ((!fts5 && caso.rechazo == Refusal::VirtualTable) ||
                (encoding != "UTF-8" && caso.rechazo == Refusal::BadText))
                continue;
            SCOPED_TRACE(std::string(caso.nombre) + " " + encoding.toStdString());
            QTemporaryDir dir;
            const QString path = dir.filePath("externo.mdb");
            crearArchivo(path, QString("PRAGMA encoding = '%1';").arg(encoding) + kAlumnos + caso.cambio);
            const QByteArray antes = huella(path);
            const QStringList archivos = contenido(dir.path());
            const auto rechazo = revisar(path);
            // Both sides are optionals, so an accepted file matches a case without refusal, and an
            // unexpected refusal prints its description.
            EXPECT_EQ(rechazo ? std::optional(rechazo->refusal()) : std::nullopt, caso.rechazo)
                << (rechazo ? rechazo->description().toStdString() : "aceptado");
            if (rechazo && !caso.mensaje.isEmpty()) {
                EXPECT_EQ(rechazo->description(), caso.mensaje);
            }
            // Read, never written, and nothing left beside it.
            EXPECT_EQ(huella(path), antes);
            EXPECT_EQ(contenido(dir.path()), archivos);
        }
    }
}

// A text holds what a person types: no control character but tab and the line breaks, no mark
// that turns its direction around, and a line break only in a column of several lines; wherever
// the character stands, among plain letters read eight at a time or after letters of two bytes.
TEST(ArchivoExterno, LosTextosTienenLoQueSeEscribe)
{
    using C = ValueCheck::Characters;
    // CUALQUIERA states no rule on characters, so it shows that the check applies only where it is
    // asked for.
    const QList<ValueCheck> tipos = {{"ID", "LONG"},
                                     {"LINEA", "TEXT(40) COLLATE NOCASE", false, C::oneLine},
                                     {"LIBRE", "MEMO", false, C::lines},
                                     {"CUALQUIERA", "TEXT(40)"}};
    // valor is an SQL expression pasted into the UPDATE, so texts bring their own quotes and
    // char() can build what is hard to type. Row 1 stays sound and row 2 gets the value, which is
    // why the messages name key 2. The value check runs right after the opening, without a layout
    // check.
    const auto revisarTexto = [&](const QString& columna, const QString& valor) -> std::optional<OutsideFileError> {
        QTemporaryDir dir;
        const QString path = dir.filePath("externo.mdb");
        crearArchivo(path, "CREATE TABLE T (ID LONG PRIMARY KEY, LINEA TEXT(40), LIBRE MEMO, CUALQUIERA TEXT(40));"
                           "INSERT INTO T VALUES (1, 'A', 'A', 'A'); INSERT INTO T VALUES (2, 'B', 'B', 'B');"
                           "UPDATE T SET " + columna + " = " + valor + " WHERE ID = 2;");
        try {
            OutsideDatabase::open(path)->checkValues("T", tipos, {"ID"});
        } catch (const OutsideFileError& e) {
            return e;
        }
        return std::nullopt;
    };
    const auto rechazo = [&](const QString& columna, const QString& valor) {
        const auto e = revisarTexto(columna, valor);
        return e ? std::optional(e->refusal()) : std::nullopt;
    };
    // ninguno is left without a value, which stands for a text that is accepted.
    const std::optional<Refusal> ninguno, escrito = Refusal::Untypeable, salto = Refusal::LineBreak;
    // Seventeen letters make two full groups of eight and one letter more. The quotes are part of
    // the string because it goes into SQL as a literal.
    const QString letras = "'ABCDEFGHIJKLMNOPQ'";
    // The places run from before the first letter (0) to after the last (17), so the character
    // falls at each position of a group of eight, on both sides of the borders between groups and
    // in the remainder.
    for (int lugar = 0; lugar <= 17; ++lugar) {
        SCOPED_TRACE(lugar);
        const auto con = [&](const QString& caracter) {
            // With lugar 3 this gives 'ABC', the character, then the text from the fourth letter
            // on. With 0 the first part is empty, and with 17 the last one is. The result has 18
            // characters, well under 40, so the size never causes the refusal.
            return QString("substr(%1, 1, %2) || %3 || substr(%1, %2 + 1)").arg(letras).arg(lugar).arg(caracter);
        };
        EXPECT_EQ(rechazo("LINEA", con("char(27)")), escrito);
        EXPECT_EQ(rechazo("LINEA", con("char(127)")), escrito);
        // 31 is the last control character before the space, and 127 above is the one that follows
        // the printable ASCII range.
        EXPECT_EQ(rechazo("LINEA", con("char(31)")), escrito);
        EXPECT_EQ(rechazo("LINEA", con("char(9)")), ninguno);
        // A line break in a column of one line has its own refusal, apart from that of characters
        // that cannot be typed.
        EXPECT_EQ(rechazo("LINEA", con("char(10)")), salto);
        EXPECT_EQ(rechazo("LIBRE", con("char(13)")), ninguno);
        // SQLite can keep a zero character inside a text, so the check must see it, and what
        // follows it, instead of stopping there as at the end of a C string.
        EXPECT_EQ(rechazo("LIBRE", con("char(0)")), escrito);
        EXPECT_EQ(rechazo("CUALQUIERA", con("char(27)")), ninguno);
    }
    const struct {
        const char* columna;
        // An SQL expression. The bare number 12345 is stored as text because the column has text
        // affinity, so it passes.
        const char* valor;
        std::optional<Refusal> rechazo;
    } casos[] = {
        {"LINEA", "'ÑANDÚ' || char(8238) || 'X'", escrito},   // right-to-left override
        {"LINEA", "'ÑANDÚ' || char(8297)", escrito},          // end of an isolate
        {"LINEA", "'ÑANDÚ' || char(8207)", escrito},          // right-to-left mark
        {"LINEA", "'ÑANDÚ' || char(8205) || 'X'", ninguno},   // a joiner is part of what is written
        {"LINEA", "'ÑANDÚ' || char(8232) || 'X'", salto},     // line separator
        {"LIBRE", "'ÑANDÚ' || char(8233) || 'X'", ninguno},   // paragraph separator
        {"LIBRE", "'ÑANDÚ' || char(133)", escrito},           // next line, a control character
        {"LINEA", "'ÑANDÚ' || char(160) || '😀'", ninguno},   // a no-break space and a letter of four bytes
        {"LINEA", "12345", ninguno},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rechazo(c.columna, c.valor), c.rechazo) << c.columna << " = " << c.valor;

    const auto mensaje = [&](const QString& columna, const QString& valor) {
        const auto e = revisarTexto(columna, valor);
        return e ? e->description() : QString();
    };
    // The message shows the code point in hexadecimal: 8238 is 202E. The character itself would
    // turn the direction of the message around.
    EXPECT_EQ(mensaje("LINEA", "'A' || char(8238)"), "La columna «LINEA» de la tabla «T» del archivo tiene un carácter que "
                                                     "no se puede escribir (\\u{202E}) en la fila de clave 2.");
    // A carriage return followed by a line feed is reported as a line break, not as a character
    // that cannot be typed.
    EXPECT_EQ(mensaje("LINEA", "'A' || char(13, 10) || 'B'"),
              "La columna «LINEA» de la tabla «T» del archivo tiene un salto de línea en un texto de una sola línea en "
              "la fila de clave 2.");
}

// Covers files that open() itself refuses, each with its own kind: one that is missing, one of
// plain text, one of zero bytes and one with a ruined page.
TEST(ArchivoExterno, ArchivosQueNoSeAbren)
{
    QTemporaryDir dir;
    const QString texto = dir.filePath("notas.mdb"), vacio = dir.filePath("vacio.mdb"), danado = dir.filePath("danado.mdb");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CLAVE;NOMBRE\n1;ESCUELA\n");
    f.close();
    // Creates the file with no content; the temporary QFile closes it at once. SQLite takes a file
    // of zero bytes for a new, empty database, so this refusal cannot be left to the engine.
    QFile(vacio).open(QIODevice::WriteOnly);
    // 3000 rows of 150 digits spread RELLENO over many pages, apart from ALUMNO, so one of its
    // pages can be ruined while the schema and ALUMNO stay readable.
    crearArchivo(danado, kAlumnos + "CREATE TABLE RELLENO (X);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                                    " INSERT INTO RELLENO SELECT printf('%0150d', i) FROM n;");
    {
        // The file is still sound here, so it opens and can tell where RELLENO starts and how
        // large its pages are.
        auto base = OutsideDatabase::open(danado);
        const qint64 pagina = base->scalar("SELECT rootpage FROM sqlite_schema WHERE name = 'RELLENO'").toLongLong();
        const qint64 tamano = base->scalar("PRAGMA page_size").toLongLong();
        QFile d(danado);
        ASSERT_TRUE(d.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1: with pages of 4096 bytes, page 5 starts at 4 * 4096 =
        // 16384.
        d.seek((pagina - 1) * tamano);
        // Exactly one page is overwritten. The header on page 1 survives, so the file is still
        // recognised as a database and must be refused as damaged, not as something else.
        d.write(QByteArray(int(tamano), '\xA5'));
    }
    const struct {
        QString path;
        Refusal rechazo;
        QString mensaje;
    } casos[] = {
        {dir.filePath("falta.mdb"), Refusal::NotFound, "No se encuentra el archivo «falta.mdb»."},
        {texto, Refusal::NotADatabase, "El archivo «notas.mdb» no es una base de datos."},
        {vacio, Refusal::NotADatabase, "El archivo «vacio.mdb» no es una base de datos."},
        {danado, Refusal::Damaged, "El archivo «danado.mdb» está dañado ("},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.path.toStdString());
        try {
            // The result is dropped because only the exception matters. ADD_FAILURE does not leave
            // the test, so the remaining cases still run.
            OutsideDatabase::open(caso.path);
            ADD_FAILURE() << "se abrió";
        } catch (const OutsideFileError& e) {
            EXPECT_EQ(e.refusal(), caso.rechazo);
            // Only the start is compared, since the text in parentheses after "está dañado" is a
            // detail that the case does not fix.
            EXPECT_TRUE(e.description().startsWith(caso.mensaje)) << e.description().toStdString();
        }
    }
    // A plain sqlite3_open would have created the missing file, so the refusal must not leave one
    // behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("falta.mdb")));
    // Checked aside, the damaged file reads until the check is awaited, which refuses it as
    // open() does, each time it is asked.
    auto aparte = OutsideDatabase::open(danado, {}, OutsideDatabase::Check::Aside);
    // This passes although the file is damaged, because the ruined page belongs to RELLENO and the
    // layout concerns only ALUMNO.
    aparte->checkLayout(kLecturas);
    for (int vez = 0; vez < 2; ++vez) {
        try {
            aparte->awaitCheck();
            ADD_FAILURE() << "pasó el control";
        } catch (const OutsideFileError& e) {
            EXPECT_EQ(e.refusal(), Refusal::Damaged);
            EXPECT_TRUE(e.description().startsWith("El archivo «danado.mdb» está dañado (")) << e.description().toStdString();
        }
    }
}

// A value of a file as a message quotes it: whole when short, else cut with "…" within the
// length given, never inside an escape or a character; what would break a line or hide text shows
// as an escape.
TEST(ArchivoExterno, UnValorDelArchivoSeMuestraCortadoYVisible)
{
    // The limit counts UTF-16 units and includes the "…". "ÑANDÚ ABCDE" has 11, so nine are kept
    // plus the mark. "ABCDEFGHI" and a line break would need 9 + 2, so the whole escape is
    // dropped. "ABCDEFGH" with the emoji is 8 + 2 = 10 and stays whole, but one more letter forces
    // a cut, and the mark goes after the H because the pair cannot be split.
    const struct {
        const char* nombre;
        QString valor;
        QString mostrado;  // at most 10 characters
    } casos[] = {
        {"vacío", "", ""},
        {"diez letras", "ÑANDÚ ABCD", "ÑANDÚ ABCD"},
        {"once letras", "ÑANDÚ ABCDE", "ÑANDÚ ABC…"},
        {"saltos y tabulación", "A\nB\r\tC", "A\\nB\\r\\tC"},
        {"escape de terminal", "\x1b[1m", "\\u{1B}[1m"},
        {"separador de línea y cambio de dirección", QString(QChar(0x2028)) + QChar(0x202E), "\\u{2028}…"},
        {"la escapada no se parte", "ABCDEFGHI\n", "ABCDEFGHI…"},
        {"un carácter de dos unidades no se parte", "ABCDEFGH" + QString::fromUtf8("😀") + "X", "ABCDEFGH…"},
        {"un carácter de dos unidades al final", "ABCDEFGH" + QString::fromUtf8("😀"), "ABCDEFGH" + QString::fromUtf8("😀")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(shownValue(caso.valor, 10).toStdString(), caso.mostrado.toStdString());
    }
    // A name of the file's schema too.
    QTemporaryDir dir;
    const QString path = dir.filePath("externo.mdb");
    // The trigger's name holds a real line break and 5000 letters, so without shortening and
    // escaping the message would run over several lines and be thousands of characters long.
    crearArchivo(path, kAlumnos + "CREATE TRIGGER \"ESPIA\n" + QString(5000, 'X') +
                           "\" AFTER INSERT ON ALUMNO BEGIN DELETE FROM ALUMNO; END");
    const auto rechazo = revisar(path);
    ASSERT_TRUE(rechazo.has_value());
    // "ESPIA\n" takes seven characters once escaped; with 52 letters and the "…" the shown name is
    // 60 long.
    EXPECT_EQ(rechazo->description().toStdString(),
              ("El archivo contiene el desencadenador «ESPIA\\n" + QString(52, 'X') +
               "…»; no se aceptan archivos con desencadenadores.")
                  .toStdString());
}

// A check the engine cannot run to its end (an index of the file sorts by a collation the program
// does not have) refuses the file: checked aside, as the check made at the opening refuses it,
// each time it is asked.
TEST(ArchivoExterno, UnControlQueElMotorNoTerminaRechazaComoAlAbrir)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ajeno.mdb");
    // With writable_schema on, the UPDATE changes only the stored text of the index definition.
    // This connection does not need the collation for that; it is missed later, when another
    // connection reads the schema and uses the index.
    crearArchivo(path, kAlumnos + "CREATE INDEX POR_APELLIDO ON ALUMNO (APELLIDO); PRAGMA writable_schema = ON;"
                                  "UPDATE sqlite_schema SET sql = 'CREATE INDEX POR_APELLIDO ON ALUMNO (APELLIDO COLLATE "
                                  "ajena)' WHERE name = 'POR_APELLIDO'");
    const QString esperado = "Error del motor de base de datos al leer «ajeno.mdb»: no such collation sequence: ajena";
    try {
        OutsideDatabase::open(path);
        ADD_FAILURE() << "se abrió";
    } catch (const DbError& e) {
        // Here the exception is caught as DbError and its text is the engine's own message, since
        // the check failed to run rather than finding damage.
        EXPECT_EQ(e.description().toStdString(), esperado.toStdString());
    }
    auto aparte = OutsideDatabase::open(path, {}, OutsideDatabase::Check::Aside);
    // The tables can still be read, so the failure must come out at awaitCheck() and not here.
    aparte->checkLayout(kLecturas);
    for (int vez = 0; vez < 2; ++vez) {
        try {
            aparte->awaitCheck();
            ADD_FAILURE() << "pasó el control";
        } catch (const DbError& e) {
            EXPECT_EQ(e.description().toStdString(), esperado.toStdString());
        }
    }
}

// Rows that are only in the log must be seen, yet reading a WAL file in place would touch its
// shared-memory file. The reader therefore works on a copy, and the original, its log and its
// folder must stay as they were.
TEST(ArchivoExterno, WalSeLeeDeUnaCopiaPrivadaSinTocarSuCarpeta)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("externo.mdb");
    // The WAL mode is recorded in the file, so it still holds for the connection opened next.
    crearArchivo(path, "PRAGMA journal_mode = WAL;" + kAlumnos);
    // Another tool still holds the file, with rows only in its log.
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &otro), SQLITE_OK);
    // Without automatic checkpoints the row with ID 4 stays in the log; the main file alone would
    // give three rows.
    ASSERT_EQ(sqlite3_exec(otro, "PRAGMA wal_autocheckpoint = 0; INSERT INTO ALUMNO (ID) VALUES (4)", nullptr, nullptr, nullptr), SQLITE_OK);
    const QStringList archivos = contenido(dir.path());
    // If the log were not there, the rest of the test would prove nothing.
    ASSERT_TRUE(archivos.contains("externo.mdb-wal"));
    const QByteArray antes = huella(path), logAntes = huella(path + "-wal");
    {
        auto base = OutsideDatabase::open(path);
        EXPECT_TRUE(base->isCopy());
        // Three rows from the file and one from the log, so the log was taken along with the file.
        EXPECT_EQ(base->scalar("SELECT count(*) FROM ALUMNO").toInt(), 4);
        // The copy has left WAL mode, so it can be read and attached without a log of its own.
        EXPECT_EQ(base->scalar("PRAGMA journal_mode").toString(), "delete");
        base->checkLayout(kLecturas);
        base->checkValues("ALUMNO", kTipos, {"ID"});
        // The copy is what the working database attaches.
        QTemporaryDir trabajo;
        auto trabajoDb = Database::create(trabajo.filePath("trabajo.mdb"), "x");
        // Attached while base is still alive, since base is what provides the path, and detached
        // again before base goes.
        trabajoDb->attachReadOnly(base->readPath(), "ext");
        EXPECT_EQ(trabajoDb->scalar("SELECT count(*) FROM ext.ALUMNO").toInt(), 4);
        trabajoDb->detach("ext");
        EXPECT_EQ(contenido(dir.path()), archivos);
    }
    EXPECT_EQ(huella(path), antes);
    EXPECT_EQ(huella(path + "-wal"), logAntes);
    // This connection must stay open until the hashes are compared. Closing it as the last one
    // would fold the log into the file and delete it, which changes both.
    sqlite3_close(otro);
}

// The file is left in the middle of a transaction, with a journal that can restore it. Undoing the
// change means writing, so it has to happen in the copy and not in the original.
TEST(ArchivoExterno, DiarioPendienteSeDeshaceEnLaCopia)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("externo.mdb");
    crearArchivo(path, kAlumnos);
    // A tool killed in the middle of a change leaves half-written pages and its journal.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    // The child calls only SQLite and then kills itself, so it never goes on into the rest of the
    // test. SIGKILL cannot be caught: no close and no rollback runs, and the journal stays.
    if (hijo == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &h);
        // A cache of one page forces changed pages out to the file before any commit, so the file
        // really holds part of the change. The transaction is never committed.
        sqlite3_exec(h, "PRAGMA cache_size = 1; BEGIN; DELETE FROM ALUMNO;"
                        "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                        " INSERT INTO ALUMNO (ID, APELLIDO) SELECT i, printf('%010d', i) FROM n;",
                     nullptr, nullptr, nullptr);
        ::kill(::getpid(), SIGKILL);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    // Makes sure that the child died by the signal, since an ordinary exit would not leave the
    // state that the test needs.
    ASSERT_TRUE(WIFSIGNALED(estado));
    const QStringList archivos = contenido(dir.path());
    ASSERT_TRUE(archivos.contains("externo.mdb-journal"));
    const QByteArray antes = huella(path);
    // As on a read-only medium.
    for (const QString& f : {path, path + "-journal"})
        QFile::setPermissions(f, QFileDevice::ReadOwner);
    auto base = OutsideDatabase::open(path);
    EXPECT_TRUE(base->isCopy());
    // The three original rows are back and none of those numbered from 10 on is present, so the
    // journal was applied to the copy.
    EXPECT_EQ(base->scalar("SELECT group_concat(ID) FROM ALUMNO").toString(), "1,2,3");
    EXPECT_EQ(huella(path), antes);
    EXPECT_EQ(contenido(dir.path()), archivos);
}

// Opening alone does not refuse a trigger or a view; both are listed here, and it is the checks
// that follow which refuse them.
TEST(ArchivoExterno, ObjetosYColumnas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("externo.mdb");
    crearArchivo(path, kAlumnos + "CREATE INDEX IX_APELLIDO ON ALUMNO (APELLIDO); CREATE VIEW V_ALUMNO AS SELECT ID FROM ALUMNO;"
                                  "CREATE TRIGGER T_ALUMNO AFTER DELETE ON ALUMNO BEGIN SELECT 1; END;");
    auto base = OutsideDatabase::open(path);
    QStringList objetos;
    // The numbers pin the order of the kinds: table 0, view 1, trigger 2, index 3. The list comes
    // sorted by name and leaves out the index that SQLite makes by itself for the primary key.
    for (const OutsideObject& o : base->objects())
        objetos << QString("%1:%2").arg(o.name).arg(int(o.kind));
    EXPECT_EQ(objetos, QStringList({"ALUMNO:0", "IX_APELLIDO:3", "T_ALUMNO:2", "V_ALUMNO:1"}));
    QStringList columnas;
    // The name is matched without regard to case, and the columns come in the order and with the
    // types that the file declares.
    for (const OutsideColumn& c : base->columns("alumno"))
        columnas << c.name + " " + c.type;
    EXPECT_EQ(columnas, QStringList({"ID LONG", "APELLIDO TEXT(10)", "FECHA_NAC DATETIME", "EDAD SHORT", "NOTA DOUBLE", "ACTIVO BIT"}));
    // A view and a name that does not exist both give an empty list rather than an exception.
    EXPECT_TRUE(base->columns("V_ALUMNO").isEmpty());
    EXPECT_TRUE(base->columns("NADA").isEmpty());
}

TEST(ArchivoExterno, ElArchivoNoEjecutaNadaNiSeEscribe)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("externo.mdb");
    crearArchivo(path, kAlumnos + "CREATE VIEW V_ALUMNO AS SELECT ID FROM ALUMNO;");
    const QByteArray antes = huella(path);
    auto base = OutsideDatabase::open(path);
    // Querying a view, writing, and calling a function that SQLite does not have must all fail on
    // this connection.
    for (const QString sql : {"SELECT count(*) FROM V_ALUMNO", "DELETE FROM ALUMNO", "SELECT CInt('1')"}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(base->scalar(sql), DbError);
    }
    // The connection still works after the three errors, and the rows are all there.
    EXPECT_EQ(base->scalar("SELECT count(*) FROM ALUMNO").toInt(), 3);
    EXPECT_EQ(huella(path), antes);

    // A computed column that calls the reader's own check function: the schema is refused.
    const QString calculada = dir.filePath("calculada.mdb");
    crearArchivo(calculada, kAlumnos);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(calculada).constData(), &h), SQLITE_OK);
    // The writer needs a function of this name before SQLite accepts the table, and it must be
    // marked deterministic because a computed column allows no other kind. The file keeps only the
    // name, so a reader would run its own function.
    sqlite3_create_function(h, "valid_utf8", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 1); }, nullptr, nullptr);
    ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE CALCULADA (X TEXT, Y AS (valid_utf8(X)))", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
    try {
        OutsideDatabase::open(calculada);
        ADD_FAILURE() << "se abrió";
    } catch (const OutsideFileError& e) {
        EXPECT_EQ(e.description(), "El archivo «calculada.mdb» está dañado (la definición de sus tablas no se puede leer).");
    }
}

// The types to check against can come from a table of the working database instead of a fixed list
// like kTipos.
TEST(ArchivoExterno, TiposDeclaradosDeLaBaseDeTrabajo)
{
    QTemporaryDir dir;
    auto trabajo = Database::create(dir.filePath("trabajo.mdb"), "x");
    trabajo->createTable("ALUMNO", {{"ID", "LONG"}, {"APELLIDO", "TEXT", 10}, {"FECHA_NAC", "DATETIME"}, {"EDAD", "SHORT"}});
    // The columns may be asked for in any case; the answer has the spelling of the table, and the
    // size is joined to the type as "TEXT(10)".
    const QList<ValueCheck> tipos = declaredTypes(*trabajo, "ALUMNO", {"apellido", "EDAD"});
    ASSERT_EQ(tipos.size(), 2);
    EXPECT_EQ(tipos[0].column, "APELLIDO");
    EXPECT_EQ(tipos[0].type, "TEXT(10)");
    const QString path = dir.filePath("externo.mdb");
    crearArchivo(path, kAlumnos + "UPDATE ALUMNO SET APELLIDO = 'ABCDEFGHIJK' WHERE ID = 2");
    auto base = OutsideDatabase::open(path);
    try {
        // No columns are named, so the types are those of the working table. It has no NOTA or
        // ACTIVO, and those two columns of the file are not part of the check.
        base->checkValues("ALUMNO", declaredTypes(*trabajo, "ALUMNO"));
        ADD_FAILURE() << "aceptado";
    } catch (const OutsideFileError& e) {
        // Without a key the row is not named.
        EXPECT_EQ(e.description(), "La columna «APELLIDO» de la tabla «ALUMNO» del archivo tiene un texto más largo que su tamaño.");
    }
}

// The path has characters with a meaning of their own: an apostrophe ends an SQL string, while
// "#", "?" and "%" are special in a file URI. If one of them were not escaped, another path would
// be opened.
TEST(ArchivoExterno, AdjuntarPorRutaConApostrofo)
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath("D'ANGELO #1 100% ñ?");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString path = carpeta + "/it's.mdb";
    crearArchivo(path, kAlumnos);
    const QByteArray antes = huella(path);
    auto trabajo = Database::create(dir.filePath("trabajo.mdb"), "x");
    trabajo->attachReadOnly(path, "ext");
    EXPECT_EQ(trabajo->scalar("SELECT count(*) FROM ext.ALUMNO").toInt(), 3);
    try {
        // The table exists and can be read, so the statement fails only because of how the file
        // was attached, and the error number says so.
        trabajo->execute("DELETE FROM ext.ALUMNO");
        ADD_FAILURE() << "se escribió en el archivo adjunto";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err::ReadOnly);
    }
    trabajo->detach("ext");
    EXPECT_EQ(huella(path), antes);
    EXPECT_EQ(contenido(carpeta), QStringList{"it's.mdb"});
}

// The checks made aside answer what the same checks made one table after the other answer:
// the refusal of the first table of the list that holds a bad value, each time asked.
TEST(ArchivoExterno, ComprobacionesAparteComoUnaTrasOtra)
{
    // On Linux the priority belongs to each thread, so it is asked for this thread's own id.
    const int prioridad = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    QTemporaryDir dir;
    QString sql;
    // The copy is needed because replace() changes the string in place. It renames the table in
    // the CREATE and in the INSERT statements, giving six equal tables T1 to T6.
    for (int i = 1; i <= 6; ++i)
        sql += QString(kAlumnos).replace("ALUMNO", QString("T%1").arg(i));
    // One different fault in each of T3, T5 and T6, so the message tells which table stopped the
    // check.
    sql += "UPDATE T3 SET EDAD = 40000 WHERE ID = 2; UPDATE T5 SET APELLIDO = 'ABCDEFGHIJK' WHERE ID = 1;"
           "UPDATE T6 SET FECHA_NAC = '2023-02-30' WHERE ID = 3";
    const QString externo = dir.filePath("externo.mdb");
    crearArchivo(externo, sql);
    const auto refusal = [](const std::function<void()>& check) -> QString {
        try {
            check();
        } catch (const DbError& e) {
            return e.description();
        }
        return "aceptado";
    };
    // The order of the list decides, not the number of the table: the third list must stop at T6
    // although T5 is bad as well, and the second at T3 although two more follow.
    const QList<QStringList> listas = {{"T1", "T2", "T4"}, {"T1", "T2", "T3", "T4", "T5", "T6"}, {"T6", "T1", "T5"},
                                       {"T1", "T2", "T4", "T5"}};
    // A table the program made names a row without key by its number, as its own check does.
    QStringList unaTrasOtra;
    {
        auto trabajo = Database::create(dir.filePath("trabajo.mdb"), QString());
        trabajo->attachReadOnly(externo, "ext");
        for (const QStringList& tablas : listas) {
            unaTrasOtra << "aceptado";
            for (const QString& t : tablas) {
                // Each table's result replaces the one before it, and the loop stops at the first
                // refusal, so what remains is the answer for the whole list.
                unaTrasOtra.last() = refusal([&] { checkValues(*trabajo, "ext", t, kTipos); });
                if (unaTrasOtra.last() != "aceptado")
                    break;
            }
        }
        trabajo->detach("ext");
    }
    // In the same order as listas, one message for each list.
    const QStringList mensajes = {
        "aceptado",
        "La columna «EDAD» de la tabla «T3» del archivo tiene un número fuera del rango de su tipo (40000) en la fila de clave 2.",
        "La columna «FECHA_NAC» de la tabla «T6» del archivo tiene una fecha que no existe (2023-02-30) en la fila de clave 3.",
        "La columna «APELLIDO» de la tabla «T5» del archivo tiene un texto más largo que su tamaño en la fila de clave 1.",
    };
    // These two guard the reference itself: if the sequential check accepted or refused
    // everything, comparing against it would show little.
    EXPECT_EQ(unaTrasOtra.at(0), "aceptado");
    EXPECT_NE(unaTrasOtra.at(1), "aceptado");
    for (int i = 0; i < listas.size(); ++i) {
        SCOPED_TRACE(listas[i].join(' ').toStdString());
        QList<TableChecks> afuera, programa;
        for (const QString& t : listas[i]) {
            // The two lists differ only in the key: with ID the message must match mensajes,
            // without it the message must match what the sequential check said.
            afuera.push_back({t, kTipos, {"ID"}});
            programa.push_back({t, kTipos});
        }
        ValueChecksAside aparte(externo, afuera, ValueChecksAside::Source::outside);
        EXPECT_EQ(refusal([&] { aparte.await(); }), mensajes[i]);
        EXPECT_EQ(refusal([&] { aparte.await(); }), mensajes[i]);
        ValueChecksAside delPrograma(externo, programa, ValueChecksAside::Source::program);
        EXPECT_EQ(refusal([&] { delPrograma.await(); }), unaTrasOtra[i]);
    }
    // A file that cannot be read refuses, named as the caller shows it.
    ValueChecksAside ninguno(dir.filePath("no-existe.mdb"), {{"T1", kTipos}}, ValueChecksAside::Source::outside,
                             dir.filePath("archivo.mdb"));
    EXPECT_NE(refusal([&] { ninguno.await(); }), "aceptado");
    // The checks give way on their own threads; the caller keeps its priority.
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), prioridad);
}

// A large table the program made is checked in ranges of row numbers on several threads: the
// refusal is the one of the whole table's scan, the first row that does not fit, whatever the
// rows said of it.
TEST(ArchivoExterno, ComprobacionesAparteDeUnaTablaGrandePorPartes)
{
    // G has no primary key, so its rows get the numbers 1 to 400000 in the order of insertion. H
    // always holds a text that is too long, so a sound G must give H's refusal, and a bad G must
    // win over it.
    QTemporaryDir dir;
    const QString archivo = dir.filePath("grande.mdb");
    crearArchivo(archivo, "CREATE TABLE G (N LONG, NOTA TEXT(10)); CREATE TABLE H (N LONG, NOTA TEXT(10));"
                          "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 400000)"
                          " INSERT INTO G SELECT x, 'A' FROM c;"
                          "INSERT INTO H VALUES (1, 'ABCDEFGHIJKL')");
    const QList<ValueCheck> tipos = {{"N", "LONG"}, {"NOTA", "TEXT(10)"}};
    // filas is the number of rows claimed for G, and the check must not depend on its being right.
    // The call with 0 serves as the reference for the others.
    const auto refusal = [&](qint64 filas) -> QString {
        try {
            ValueChecksAside(archivo, {{"G", tipos, {}, filas}, {"H", tipos}}, ValueChecksAside::Source::program).await();
        } catch (const DbError& e) {
            return e.description();
        }
        return "aceptado";
    };
    struct Caso {
        const char* malas;  // the rows of G with a text too long
        qint64 filas;       // what its writer said G holds
    };
    // "0" matches no row and leaves G sound. Some bad rows stand at 131072 = 2^17 or just after it
    // or its double, and others near the end. A claim of 300000 leaves row 399999 beyond it, and
    // one of 1000000 goes far past the real end.
    const Caso casos[] = {
        {"0", 400000},                {"399999", 400000}, {"5, 399999", 400000}, {"200001, 399999", 400000},
        {"131073, 262145", 400000},   {"399999", 300000}, {"250000", 1000000},   {"131072, 131073", 262144},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.malas) + " / " + std::to_string(c.filas));
        // The file is reused between cases, so the texts of G are first reset to remove the bad
        // rows of the case before.
        crearArchivo(archivo, QString("UPDATE G SET NOTA = 'A'; UPDATE G SET NOTA = 'ABCDEFGHIJK' WHERE rowid IN (%1)")
                                  .arg(c.malas));
        const QString entera = refusal(0);
        EXPECT_EQ(refusal(c.filas).toStdString(), entera.toStdString());
        // Checks the reference too: its message names G exactly when the case made a row of G bad;
        // otherwise it is about H.
        EXPECT_EQ(entera.contains("«G»"), QString(c.malas) != "0") << entera.toStdString();
    }
}
