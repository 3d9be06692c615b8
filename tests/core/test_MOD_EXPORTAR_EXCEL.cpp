/*
 * Checks the export of record sets and queries to .xlsx workbooks, from the dialogs down to the
 * bytes of the sheet. A test first queues the dialog answers and swaps the document opener for a
 * recording one, since the export asks for both while it runs. It then exports from a temporary
 * database into a temporary folder. Results are checked in two ways: leerHoja parses the workbook
 * into cells by reference, with styles and shared texts resolved, while leerEntrada gives the raw
 * XML where the exact writing matters. The dialogs and addresses recorded show what the user would
 * have seen.
 */
#include "core/MOD_EXPORTAR_EXCEL.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/shell/DesktopOpener.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Replaces the program's document opener while it lives, so that nothing is really opened, and
// keeps the addresses asked for in order. The installed function holds `this`, so the object must
// stay where it was built. The destructor puts the earlier opener back, so nested objects must end
// in reverse order.
class AperturasRegistradas {
public:
    // `abre`: whether some program opens what is asked for.
    explicit AperturasRegistradas(bool abre = true)
    {
        anterior_ = shell::setDocumentOpener([this, abre](const QUrl& url) {
            urls << url;
            return abre;
        });
    }
    ~AperturasRegistradas() { shell::setDocumentOpener(std::move(anterior_)); }
    QList<QUrl> urls;

private:
    shell::DocumentOpener anterior_;
};

// Answers the unpacked bytes of one entry, or an empty array if the archive can't be opened or the
// entry is absent or can't be read. Callers see a failure only as missing content.
QByteArray leerEntrada(const QString& archivo, const char* entrada)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray datos;
    zip_stat_t st;
    if (zip_stat(zip, entrada, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(zip, entrada, 0)) {
            // The first resize makes room for the stated size; the second cuts the array to the
            // bytes really read, with the -1 of a failed read taken as 0.
            datos.resize(qsizetype(st.size));
            datos.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(f, datos.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(zip);
    return datos;
}

// One cell as the workbook holds it: its shown text (shared or inline), its type and whether
// its style is bold or a date format.
struct Celda {
    QString valor;
    QString tipo;  // "s" text (shared or inline), "n" number, "b" truth value
    bool negrita = false;
    // The format code if the workbook declares it itself; empty for a built-in format or none.
    QString formato;
};

// The first sheet of an .xlsx, by cell reference ("A1").
QHash<QString, Celda> leerHoja(const QString& archivo)
{
    // Kept in the order of the file, because a cell of type "s" holds only the position of its
    // text in this list.
    QStringList textos;
    QXmlStreamReader compartidos(leerEntrada(archivo, "xl/sharedStrings.xml"));
    while (!compartidos.atEnd()) {
        compartidos.readNext();
        if (compartidos.isStartElement() && compartidos.name() == u"t")
            textos << compartidos.readElementText();
    }

    QHash<int, QString> formatos;
    QList<bool> fuentesNegrita;
    QList<QPair<int, int>> estilos;  // numFmtId, fontId
    QXmlStreamReader xmlEstilos(leerEntrada(archivo, "xl/styles.xml"));
    // The list being read. <xf> occurs in both cellStyleXfs and cellXfs, but a cell's style number
    // counts only the second, so taking entries from both would shift every style. Likewise,
    // <font> and <b> count only inside "fonts".
    QString seccion;
    while (!xmlEstilos.atEnd()) {
        xmlEstilos.readNext();
        if (!xmlEstilos.isStartElement())
            continue;
        const auto nombre = xmlEstilos.name();
        const auto attrs = xmlEstilos.attributes();
        if (nombre == u"numFmt")
            formatos[attrs.value("numFmtId").toInt()] = attrs.value("formatCode").toString();
        else if (nombre == u"fonts" || nombre == u"cellXfs" || nombre == u"cellStyleXfs")
            seccion = nombre.toString();
        else if (nombre == u"font" && seccion == "fonts")
            fuentesNegrita << false;
        else if (nombre == u"b" && seccion == "fonts")
            fuentesNegrita.last() = true;
        else if (nombre == u"xf" && seccion == "cellXfs")
            estilos << qMakePair(attrs.value("numFmtId").toInt(), attrs.value("fontId").toInt());
    }

    QHash<QString, Celda> celdas;
    QXmlStreamReader hoja(leerEntrada(archivo, "xl/worksheets/sheet1.xml"));
    QString referencia;
    while (!hoja.atEnd()) {
        hoja.readNext();
        if (!hoja.isStartElement())
            continue;
        if (hoja.name() == u"c") {
            referencia = hoja.attributes().value("r").toString();
            // The entry is made here, so a cell with a style but no content, such as Z1, is still
            // found by contains().
            Celda& celda = celdas[referencia];
            // The format lets a number cell omit its type, so no "t" means "n".
            celda.tipo = hoja.attributes().hasAttribute("t") ? hoja.attributes().value("t").toString() : "n";
            if (celda.tipo == "inlineStr")
                celda.tipo = "s";
            // A cell without a style attribute gives 0 here, which is the first entry of cellXfs
            // and the sheet's default style.
            const int estilo = hoja.attributes().value("s").toInt();
            if (estilo < estilos.size()) {
                celda.negrita = fuentesNegrita.value(estilos[estilo].second);
                celda.formato = formatos.value(estilos[estilo].first);
            }
        } else if (hoja.name() == u"t") {  // an inline text
            celdas[referencia].valor += hoja.readElementText();
        } else if (hoja.name() == u"v") {
            Celda& celda = celdas[referencia];
            celda.valor = hoja.readElementText();
            // For a shared text the value read is an index and is replaced by the text itself.
            // Inline texts have no <v> and never get here.
            if (celda.tipo == "s")
                celda.valor = textos.value(celda.valor.toInt());
        }
    }
    return celdas;
}

// Students of one section: a text, a whole number, a date, a decimal and a truth value
// per row; the second row has no birth date and no average.
const char* const kAlumnos = R"(
    CREATE TABLE ALUMNOS (APELLIDO TEXT(50), DOCUMENTO LONG, FECHA_NAC DATETIME, PROMEDIO DOUBLE, REGULAR BIT);
    INSERT INTO ALUMNOS VALUES ('PEÑA', 40123456, '2001-03-15', 7.5, 1);
    INSERT INTO ALUMNOS VALUES ('ÁLVAREZ', 40999888, NULL, NULL, 0);
)";

// Gives each test a new database with the two students and an empty destination folder, both as
// members, so no test sees the files or rows of another.
class ExportarExcel : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa_.crearBase(kAlumnos);
        programa_.conectar();
    }
    // The condition goes into the SQL as it stands. Ordering by rowid gives the rows in the order
    // inserted, which the cell references in the tests rely on.
    db::Recordset alumnos(const QString& condicion = "1 = 1")
    {
        return baseDatos().openRecordset("SELECT * FROM ALUMNOS WHERE " + condicion + " ORDER BY rowid");
    }
    // The rows of `sql` exported as `nombre` in the destination folder; answers the workbook's path.
    QString exportarConsulta(const QString& nombre, const QString& sql, const QString& titulo)
    {
        ScriptedDialogService dialogos;
        AperturasRegistradas aperturas;
        const QString ruta = destino_.filePath(nombre);
        dialogos.answerPath(ruta);
        dialogos.answer();
        exportarConsultaExcel(baseDatos(), sql, {}, titulo);
        // The opened path must equal `ruta`, so `nombre` needs its .xlsx ending; without it the
        // export would add one and this would fail. ASSERT can't be used in a function that
        // answers a value.
        EXPECT_EQ(aperturas.urls, QList<QUrl>{QUrl::fromLocalFile(ruta)});
        return ruta;
    }
    ProgramaTemporal programa_;
    QTemporaryDir destino_;
};

}  // namespace

TEST_F(ExportarExcel, TheWorkbookHoldsTheTitleTheFieldNamesAndTheRows)
{
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas;
    const QString ruta = destino_.filePath("planilla");  // the extension is added
    dialogos.answerPath(ruta);
    dialogos.answer();

    db::Recordset filas = alumnos();
    // With the caller on the second row, an export that began at the current position would miss
    // PEÑA, which A3 must hold.
    filas.moveNext();
    exportarExcel(filas, "Alumnos 2008/2009: 1° A");

    // The caller's record set keeps its position; the clone exported every row.
    EXPECT_EQ(filas.value("APELLIDO").toString(), "ÁLVAREZ");

    ASSERT_EQ(dialogos.choosers().size(), 1);
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggested file name comes from the title, with the slash and the colon turned into
    // underscores; the title in A1 keeps both.
    EXPECT_EQ(dialogos.choosers()[0].start, QDir(documentos).filePath("Alumnos 2008_2009_ 1° A.xlsx"));
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].text, kExportacionRealizada);
    EXPECT_EQ(dialogos.boxes()[0].title, "Exportación");
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Information);
    ASSERT_EQ(aperturas.urls.size(), 1);
    EXPECT_EQ(aperturas.urls[0], QUrl::fromLocalFile(ruta + ".xlsx"));

    const QHash<QString, Celda> hoja = leerHoja(ruta + ".xlsx");
    ASSERT_FALSE(hoja.isEmpty());
    // The sheet stores a date as a count of days from 30/12/1899, so 15/03/2001 becomes 36965;
    // only the cell's format makes it look like a date.
    const int serie = int(QDate(1899, 12, 30).daysTo(QDate(2001, 3, 15)));
    struct Caso {
        const char* celda;
        QString valor;
        QString tipo;
        bool negrita;
        QString formato;
    };
    const Caso casos[] = {
        {"A1", "Alumnos 2008/2009: 1° A", "s", true, ""},
        {"A2", "APELLIDO", "s", true, ""},
        {"E2", "REGULAR", "s", true, ""},
        {"A3", "PEÑA", "s", false, ""},
        {"B3", "40123456", "n", false, ""},
        {"C3", QString::number(serie), "n", false, "dd/mm/yyyy"},
        {"D3", "7.5", "n", false, ""},
        {"E3", "1", "b", false, ""},
        {"A4", "ÁLVAREZ", "s", false, ""},
        {"E4", "0", "b", false, ""},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(hoja.contains(c.celda)) << c.celda;
        const Celda& celda = hoja[c.celda];
        EXPECT_EQ(celda.valor, c.valor) << c.celda;
        EXPECT_EQ(celda.tipo, c.tipo) << c.celda;
        EXPECT_EQ(celda.negrita, c.negrita) << c.celda;
        EXPECT_EQ(celda.formato, c.formato) << c.celda;
    }
    // Null leaves the cell empty; rows 1 and 2 are bold up to Z only.
    EXPECT_TRUE(hoja.value("C4").valor.isEmpty());
    EXPECT_TRUE(hoja.value("D4").valor.isEmpty());
    // The table has five fields, so Z1 and Z2 have no text and exist only to carry the bold style.
    EXPECT_TRUE(hoja.value("Z1").negrita);
    EXPECT_TRUE(hoja.value("Z2").negrita);
    EXPECT_FALSE(hoja.contains("AA1"));
    EXPECT_FALSE(hoja.contains("A5"));

    // The sheet's name and the workbook's properties are the program's own, in Spanish.
    const QString libro = QString::fromUtf8(leerEntrada(ruta + ".xlsx", "xl/workbook.xml"));
    EXPECT_TRUE(libro.contains("<sheet name=\"Hoja1\"")) << libro.toStdString();
    const QString propiedades = QString::fromUtf8(leerEntrada(ruta + ".xlsx", "docProps/app.xml"));
    EXPECT_TRUE(propiedades.contains("<Application>Vantora</Application>")) << propiedades.toStdString();
    EXPECT_TRUE(propiedades.contains("<vt:lpstr>Hoja1</vt:lpstr>")) << propiedades.toStdString();
}

// With no program for spreadsheets, the workbook is kept and the box says where.
TEST_F(ExportarExcel, WithoutAProgramToOpenItTheBoxNamesTheSavedWorkbook)
{
    ScriptedDialogService dialogos;
    // The opener reports that no program took the file. The export has already succeeded by then,
    // so two boxes follow, success first, and both need an answer.
    AperturasRegistradas aperturas(false);
    const QString ruta = destino_.filePath("planilla");
    dialogos.answerPath(ruta);
    dialogos.answer();
    dialogos.answer();
    exportarExcel(alumnos(), "Alumnos");

    EXPECT_EQ(dialogos.texts(), (QStringList{kExportacionRealizada,
                                             "No se encontró ningún programa para abrir el archivo. El archivo está "
                                             "guardado en \"" + ruta + ".xlsx\"."}));
    EXPECT_EQ(dialogos.boxes()[1].title, kTituloError);
    EXPECT_FALSE(leerHoja(ruta + ".xlsx").isEmpty());
}

TEST_F(ExportarExcel, AnEmptyRecordSetOrACancelledChoiceWritesNothing)
{
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas;
    // Only a box is answered: with no rows, the warning must come before a file name is asked for.
    dialogos.answer();
    exportarExcel(alumnos("APELLIDO = 'NADIE'"), "Sin alumnos");

    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].text, "No hay datos que exportar.");
    EXPECT_EQ(dialogos.boxes()[0].title, "Exportación");
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Warning);
    EXPECT_TRUE(dialogos.choosers().isEmpty());

    dialogos.answerPath("");
    exportarExcel(alumnos(), "Cancelada");
    // Still the one box from before: cancelling the choice is silent.
    EXPECT_EQ(dialogos.boxes().size(), 1);
    EXPECT_TRUE(aperturas.urls.isEmpty());
    EXPECT_TRUE(QDir(destino_.path()).isEmpty());
}

TEST_F(ExportarExcel, AFailedWriteShowsTheErrorAndNoSuccess)
{
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas;
    const QString ruta = destino_.filePath("carpeta que no existe/planilla.xlsx");
    dialogos.answerPath(ruta);
    dialogos.answer();
    exportarExcel(alumnos(), "Alumnos");

    // A single box proves that the error took the place of the success message. It has the same
    // Information icon, so the text must tell them apart, and it names the path.
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Information);
    EXPECT_TRUE(dialogos.boxes()[0].text.contains(ruta)) << dialogos.boxes()[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ruta));
    EXPECT_TRUE(aperturas.urls.isEmpty());
}

// The rows of a query, read as they are written, make the same cells as its record set; a
// query without rows makes no file.
TEST_F(ExportarExcel, AQueryWritesTheSameCellsAsItsRecordSet)
{
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas;
    // Both documents are above 0 and below 99999999, so the same SQL gives the two rows or none,
    // depending on the value bound.
    const QString sql = QStringLiteral("SELECT * FROM ALUMNOS WHERE DOCUMENTO > ? ORDER BY rowid");
    const QString desdeFilas = destino_.filePath("filas.xlsx"), desdeConsulta = destino_.filePath("consulta.xlsx");
    dialogos.answerPath(desdeFilas);
    dialogos.answer();
    exportarExcel(baseDatos().openRecordset(sql, {0}), "Alumnos");
    dialogos.answerPath(desdeConsulta);
    dialogos.answer();
    exportarConsultaExcel(baseDatos(), sql, {0}, "Alumnos");

    ASSERT_EQ(dialogos.boxes().size(), 2);
    EXPECT_EQ(dialogos.boxes()[1].text, kExportacionRealizada);
    const QHash<QString, Celda> esperada = leerHoja(desdeFilas), hoja = leerHoja(desdeConsulta);
    // With equal sizes, finding each expected cell below also rules out extra ones. The literal
    // check of A4 guards against two sheets that agree but are both wrong.
    ASSERT_EQ(hoja.size(), esperada.size());
    EXPECT_EQ(hoja.value("A4").valor, "ÁLVAREZ");
    for (auto c = esperada.cbegin(); c != esperada.cend(); ++c) {
        const Celda celda = hoja.value(c.key());
        EXPECT_EQ(celda.valor, c->valor) << c.key().toStdString();
        EXPECT_EQ(celda.tipo, c->tipo) << c.key().toStdString();
        EXPECT_EQ(celda.negrita, c->negrita) << c.key().toStdString();
        EXPECT_EQ(celda.formato, c->formato) << c.key().toStdString();
    }

    // No path is queued: a query without rows must end at the warning, so the counts of choosers
    // and opened files stay at 2.
    dialogos.answer();
    exportarConsultaExcel(baseDatos(), sql, {99999999}, "Sin alumnos");
    ASSERT_EQ(dialogos.boxes().size(), 3);
    EXPECT_EQ(dialogos.boxes()[2].text, "No hay datos que exportar.");
    EXPECT_EQ(dialogos.choosers().size(), 2);
    EXPECT_EQ(aperturas.urls.size(), 2);
}

// The sheet's text as written: blanks at either end kept, the XML's marks and control
// characters escaped, tab and line feed as they are.
TEST_F(ExportarExcel, TextsKeepTheirBlanksAndTheirMarksAreEscaped)
{
    baseDatos().execute("CREATE TABLE TEXTOS (T TEXT(255))");
    // The blank after \x0d also ends the escape; without it the f of "fin" would be read as
    // another hex digit.
    const QStringList textos{" Al comienzo", "al final ", "a&b<c>\"d'e", QString::fromUtf8("ctl\x01\x1f\x0b\x0d fin"),
                             "tab\tlínea\nfin", "\tempieza con tab", "Ñandú"};
    for (const QString& t : textos)
        baseDatos().execute("INSERT INTO TEXTOS VALUES (?)", {t});
    const QString ruta = exportarConsulta("textos.xlsx", "SELECT T FROM TEXTOS ORDER BY rowid", "A & B");

    const QString hoja = QString::fromUtf8(leerEntrada(ruta, "xl/worksheets/sheet1.xml"));
    // Compared as raw XML because a parser would undo the escapes. Row 2 holds the field name, so
    // the seven texts fill A3 to A9. A control character becomes _x and four hex digits and _, so
    // \x1f gives _x001F_. xml:space appears only for a blank or tab at either end, not for those
    // inside, as A7 shows.
    const char* const esperados[] = {
        R"(<c r="A1" s="1" t="inlineStr"><is><t>A &amp; B</t></is></c>)",
        R"(<c r="A3" t="inlineStr"><is><t xml:space="preserve"> Al comienzo</t></is></c>)",
        R"(<c r="A4" t="inlineStr"><is><t xml:space="preserve">al final </t></is></c>)",
        R"(<c r="A5" t="inlineStr"><is><t>a&amp;b&lt;c&gt;"d'e</t></is></c>)",
        R"(<c r="A6" t="inlineStr"><is><t>ctl_x0001__x001F__x000B__x000D_ fin</t></is></c>)",
        "<c r=\"A7\" t=\"inlineStr\"><is><t>tab\tlínea\nfin</t></is></c>",
        "<c r=\"A8\" t=\"inlineStr\"><is><t xml:space=\"preserve\">\tempieza con tab</t></is></c>",
        R"(<c r="A9" t="inlineStr"><is><t>Ñandú</t></is></c></row></sheetData>)",
    };
    for (const char* esperado : esperados)
        EXPECT_TRUE(hoja.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_TRUE(hoja.contains(R"(<dimension ref="A1:Z9"/>)"));
}

// Dates and times are day counts of the sheet's calendar with their own formats, numbered in the
// order they are first used; a date before 1900 goes in as text.
TEST_F(ExportarExcel, DatesAndTimesKeepTheirCountAndFormat)
{
    baseDatos().execute("CREATE TABLE FECHAS (F DATETIME, N DOUBLE)");
    for (const QVariantList& fila : QList<QVariantList>{{"2024-02-29 13:45:30", 1e20},
                                                        {"2024-03-01", 1.5e-7},
                                                        {"1900-02-28", -0.5},
                                                        {"1900-03-01", 1234567890123456.0},
                                                        {"1899-12-31", 12345678901234567.0}})
        baseDatos().execute("INSERT INTO FECHAS VALUES (?, ?)", fila);
    const QString ruta = exportarConsulta("fechas.xlsx", "SELECT F, N FROM FECHAS ORDER BY rowid", "Fechas");

    const QHash<QString, Celda> hoja = leerHoja(ruta);
    // 13:45:30 is 49530 of the day's 86400 seconds, hence the .57326388889 in A3. The sheet's
    // calendar has a 29/02/1900 that never existed, numbered 60, so 28/02/1900 is 59 and
    // 01/03/1900 is 61. In column B, 1234567890123456 is written out in full, while the 17-digit
    // number is rounded to 16 digits and takes an exponent.
    const struct {
        const char* celda;
        const char* valor;
        const char* formato;
    } casos[] = {
        {"A3", "45351.57326388889", "dd/mm/yyyy hh:mm:ss"}, {"A4", "45352", "dd/mm/yyyy"},
        {"A5", "59", "dd/mm/yyyy"}, {"A6", "61", "dd/mm/yyyy"}, {"A7", "31/12/1899", ""},
        {"B3", "1E+20", ""}, {"B4", "1.5E-07", ""}, {"B5", "-0.5", ""},
        {"B6", "1234567890123456", ""}, {"B7", "1.234567890123457E+16", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(hoja.value(c.celda).valor, c.valor) << c.celda;
        EXPECT_EQ(hoja.value(c.celda).formato, c.formato) << c.celda;
    }
    const QString estilos = QString::fromUtf8(leerEntrada(ruta, "xl/styles.xml"));
    // The first row has a time, so the format with hours is used first and gets 164; the plain
    // date follows with 165.
    EXPECT_TRUE(estilos.contains(R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="dd/mm/yyyy hh:mm:ss"/>)"
                                 R"(<numFmt numFmtId="165" formatCode="dd/mm/yyyy"/></numFmts>)"));
}

// A sheet larger than what is deflated at a time is one part whose bytes and check sum agree
// (libzip refuses a wrong one), with every row; nothing is left beside the workbook.
TEST_F(ExportarExcel, ALargeSheetHoldsEveryRow)
{
    baseDatos().execute("CREATE TABLE MUCHOS (N LONG, T TEXT(50))");
    baseDatos().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)"
                        " INSERT INTO MUCHOS SELECT i, 'ALUMNO ' || i FROM n");
    const QString ruta = exportarConsulta("muchos.xlsx", "SELECT N, T FROM MUCHOS ORDER BY N", "Muchos");

    const QByteArray hoja = leerEntrada(ruta, "xl/worksheets/sheet1.xml");
    // Ensures that the sheet is really large enough for this test. It also fails on a wrong check
    // sum, since leerEntrada then answers no bytes.
    ASSERT_GT(hoja.size(), 1024 * 1024);
    EXPECT_TRUE(hoja.contains(R"(<dimension ref="A1:Z30002"/>)"));
    EXPECT_EQ(hoja.count("<row "), 30002);
    // A row from the middle, where a lost or repeated piece would show; the title and the field
    // names put record 15000 in row 15002.
    EXPECT_TRUE(hoja.contains(R"(<c r="A15002"><v>15000</v></c><c r="B15002" t="inlineStr"><is><t>ALUMNO 15000</t>)"));
    EXPECT_TRUE(hoja.endsWith(R"(<c r="B30002" t="inlineStr"><is><t>ALUMNO 30000</t></is></c></row></sheetData>)"
                              R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" )"
                              R"(footer="0.3"/></worksheet>)"));
    // Hidden files are listed too, so a leftover working file whose name starts with a dot would
    // also be noticed.
    EXPECT_EQ(QDir(destino_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"muchos.xlsx"});
}
