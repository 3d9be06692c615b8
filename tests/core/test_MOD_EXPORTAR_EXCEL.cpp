#include "core/MOD_EXPORTAR_EXCEL.h"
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

class AperturasRegistradas {
public:
    AperturasRegistradas()
    {
        anterior_ = shell::setDocumentOpener([this](const QUrl& url) {
            urls << url;
            return true;
        });
    }
    ~AperturasRegistradas() { shell::setDocumentOpener(std::move(anterior_)); }
    QList<QUrl> urls;

private:
    shell::DocumentOpener anterior_;
};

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
    QString formato;
};

// The first sheet of an .xlsx, by cell reference ("A1").
QHash<QString, Celda> leerHoja(const QString& archivo)
{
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
            Celda& celda = celdas[referencia];
            celda.tipo = hoja.attributes().hasAttribute("t") ? hoja.attributes().value("t").toString() : "n";
            if (celda.tipo == "inlineStr")
                celda.tipo = "s";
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

class ExportarExcel : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa_.crearBase(kAlumnos);
        programa_.conectar();
    }
    db::Recordset alumnos(const QString& condicion = "1 = 1")
    {
        return baseDatos().openRecordset("SELECT * FROM ALUMNOS WHERE " + condicion + " ORDER BY rowid");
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
    filas.moveNext();
    exportarExcel(filas, "Alumnos 2008/2009: 1° A");

    // The caller's record set keeps its position; the clone exported every row.
    EXPECT_EQ(filas.value("APELLIDO").toString(), "ÁLVAREZ");

    ASSERT_EQ(dialogos.choosers().size(), 1);
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(dialogos.choosers()[0].start, QDir(documentos).filePath("Alumnos 2008_2009_ 1° A.xlsx"));
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].text, "Exportación realizada con éxito.");
    EXPECT_EQ(dialogos.boxes()[0].title, "Exportación");
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Information);
    ASSERT_EQ(aperturas.urls.size(), 1);
    EXPECT_EQ(aperturas.urls[0], QUrl::fromLocalFile(ruta + ".xlsx"));

    const QHash<QString, Celda> hoja = leerHoja(ruta + ".xlsx");
    ASSERT_FALSE(hoja.isEmpty());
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
    EXPECT_TRUE(hoja.value("Z1").negrita);
    EXPECT_TRUE(hoja.value("Z2").negrita);
    EXPECT_FALSE(hoja.contains("AA1"));
    EXPECT_FALSE(hoja.contains("A5"));
}

TEST_F(ExportarExcel, AnEmptyRecordSetOrACancelledChoiceWritesNothing)
{
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas;
    dialogos.answer();
    exportarExcel(alumnos("APELLIDO = 'NADIE'"), "Sin alumnos");

    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].text, "No hay datos que exportar.");
    EXPECT_EQ(dialogos.boxes()[0].title, "Exportación");
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Warning);
    EXPECT_TRUE(dialogos.choosers().isEmpty());

    dialogos.answerPath("");
    exportarExcel(alumnos(), "Cancelada");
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
    const QString sql = QStringLiteral("SELECT * FROM ALUMNOS WHERE DOCUMENTO > ? ORDER BY rowid");
    const QString desdeFilas = destino_.filePath("filas.xlsx"), desdeConsulta = destino_.filePath("consulta.xlsx");
    dialogos.answerPath(desdeFilas);
    dialogos.answer();
    exportarExcel(baseDatos().openRecordset(sql, {0}), "Alumnos");
    dialogos.answerPath(desdeConsulta);
    dialogos.answer();
    exportarConsultaExcel(baseDatos(), sql, {0}, "Alumnos");

    ASSERT_EQ(dialogos.boxes().size(), 2);
    EXPECT_EQ(dialogos.boxes()[1].text, "Exportación realizada con éxito.");
    const QHash<QString, Celda> esperada = leerHoja(desdeFilas), hoja = leerHoja(desdeConsulta);
    ASSERT_EQ(hoja.size(), esperada.size());
    EXPECT_EQ(hoja.value("A4").valor, "ÁLVAREZ");
    for (auto c = esperada.cbegin(); c != esperada.cend(); ++c) {
        const Celda celda = hoja.value(c.key());
        EXPECT_EQ(celda.valor, c->valor) << c.key().toStdString();
        EXPECT_EQ(celda.tipo, c->tipo) << c.key().toStdString();
        EXPECT_EQ(celda.negrita, c->negrita) << c.key().toStdString();
        EXPECT_EQ(celda.formato, c->formato) << c.key().toStdString();
    }

    dialogos.answer();
    exportarConsultaExcel(baseDatos(), sql, {99999999}, "Sin alumnos");
    ASSERT_EQ(dialogos.boxes().size(), 3);
    EXPECT_EQ(dialogos.boxes()[2].text, "No hay datos que exportar.");
    EXPECT_EQ(dialogos.choosers().size(), 2);
    EXPECT_EQ(aperturas.urls.size(), 2);
}
