#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPreview.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::ReportControl;
namespace code = report::code;

namespace {

// A database with the tutors' work table (five rows, one surname with an apostrophe) and a
// folder for templates.
class ReporteControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = db::Database::create(dir.filePath("datos.mdb"), "clave");
        base->execute("CREATE TABLE RptTUTORES (TIPO_DOC_ALU TEXT(30) COLLATE NOCASE, NRO_DOC_ALU TEXT(50) COLLATE NOCASE,"
                      " APELLIDO TEXT(50) COLLATE NOCASE, EDAD SHORT, FECHA DATETIME)");
        base->execute("INSERT INTO RptTUTORES VALUES ('DNI', '123', 'GARCIA', 40, '2026-03-02'),"
                      " ('LC', '123', 'PEREZ', 35, '2026-02-27'), ('DNI', '456', 'LOPEZ', 51, '2026-03-01'),"
                      " ('DNI', '789', 'D''ANGELO', 29, '2026-03-10'), ('DNI', '321', 'DANGELO', 62, NULL)");
        control.setDataSource(base.get());
    }

    QString plantilla(const QString& nombre, const QString& texto)
    {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return ruta;
    }

    // The plain-text rendering of `texto` as a template; "" and a failure when it fails.
    QString renderizar(const QString& texto)
    {
        control.setReportFileName(plantilla("reporte.rpt", texto));
        QString salida;
        const int codigo = control.renderText(salida);
        EXPECT_EQ(codigo, 0) << control.lastErrorText().toStdString();
        return salida;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> base;
    ReportControl control;
};

const QString kListaTutores = R"(
[titulo]
linea = LISTADO DE TUTORES
linea = {establecimiento}
[encabezado]
linea = Año lectivo: {anioLectivo}  Sección: {seccion}
[datos]
tabla = RptTUTORES
orden = APELLIDO
[columna]
titulo = Documento
campo = NRO_DOC_ALU
ancho = 12
[columna]
titulo = Apellido
campo = APELLIDO
ancho = 20
)";

QStringList apellidosImpresos(const QString& texto)
{
    QStringList out;
    static const QRegularExpression fila(R"(^\d+\s+(\S+)$)", QRegularExpression::MultilineOption);
    for (auto it = fila.globalMatch(texto); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginasPdf(const QString& ruta)
{
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(ejecutar("pdfinfo", {ruta}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

TEST_F(ReporteControl, MuestraLasFormulasEnElEncabezadoYSoloLasFilasElegidas)
{
    control.setFormula(0, "establecimiento = 'ESCUELA Nº 5 D'ANGELO'");
    control.setFormula(1, "anioLectivo = 2026");
    control.setFormula(20, "seccion='1º A'");
    control.setSelectionFormula("{RptTUTORES.NRO_DOC_ALU} = '123' and {RptTUTORES.TIPO_DOC_ALU} = 'DNI'");

    const QString texto = renderizar(kListaTutores);
    EXPECT_TRUE(texto.contains("ESCUELA Nº 5 D'ANGELO\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Año lectivo: 2026  Sección: 1º A\n")) << texto.toStdString();
    EXPECT_EQ(apellidosImpresos(texto), QStringList{"GARCIA"}) << texto.toStdString();
}

TEST_F(ReporteControl, LaFormulaDeSeleccionLigaSusValores)
{
    struct Caso {
        QString formula;
        QStringList apellidos;
    };
    const Caso casos[] = {
        {"", {"D'ANGELO", "DANGELO", "GARCIA", "LOPEZ", "PEREZ"}},
        {"{RptTUTORES.APELLIDO} ='D'ANGELO'", {"D'ANGELO"}},
        {"{RptTUTORES.APELLIDO} = 'd''angelo' or {APELLIDO} = 'perez'", {"D'ANGELO", "PEREZ"}},
        {"{rpttutores.EDAD} >= 35 and ({RptTUTORES.EDAD} < 51 or {RptTUTORES.TIPO_DOC_ALU} <> 'DNI')", {"GARCIA", "PEREZ"}},
        {"{RptTUTORES.FECHA} >= Date(2026, 3, 1) and {RptTUTORES.FECHA} < Date(2026, 3, 10)", {"GARCIA", "LOPEZ"}},
        // Attempts to change the statement are only values that match nothing.
        {"{RptTUTORES.APELLIDO} = 'x'' OR ''1''=''1'", {}},
        {"{RptTUTORES.APELLIDO} = 'Z''; DROP TABLE RptTUTORES; --'", {}},
    };
    for (const Caso& c : casos) {
        control.setSelectionFormula(c.formula);
        EXPECT_EQ(apellidosImpresos(renderizar(kListaTutores)), c.apellidos) << c.formula.toStdString();
    }
    EXPECT_EQ(base->scalar("SELECT COUNT(*) FROM RptTUTORES").toInt(), 5);
}

TEST_F(ReporteControl, AgrupaConSubtotalesTotalesFechasYNumeros)
{
    base->execute("CREATE TABLE ALUMNOS (SECCION TEXT(10), APELLIDO TEXT(50), FECHA_NAC DATETIME, CUOTA DOUBLE)");
    base->execute("INSERT INTO ALUMNOS VALUES ('1A', 'PEREZ', '2015-03-09', 100.5), ('2B', 'DIAZ', '2014-12-01', NULL),"
                  " ('1A', 'GOMEZ', '2015-07-21', 200)");
    control.setFormula(0, "establecimiento = 'ESCUELA Nº 5'");
    const QString texto = renderizar(R"(
# grouped by section, newest first inside each
[titulo]
linea = ALUMNOS POR SECCIÓN
[encabezado]
linea = Escuela: {establecimiento}
[datos]
tabla = alumnos
orden = FECHA_NAC desc
[columna]
titulo = Apellido
campo = APELLIDO
ancho = 10
[columna]
titulo = Nacimiento
campo = fecha_nac
formato = fecha
[columna]
titulo = Cuota
campo = CUOTA
ancho = 8
alineación = derecha
formato = número
decimales = 2
[grupo]
campo = SECCION
linea = Sección {SECCION}, desde {FECHA_NAC:fecha}
pie = Alumnos: {cuenta}
sumar = CUOTA
[totales]
pie = Total: {cuenta}
pie = Fin del listado de {establecimiento}
sumar = CUOTA
)");
    const QString esperado = QString(37, ' ') + "ALUMNOS POR SECCIÓN\n"
                             "\n"
                             "Escuela: ESCUELA Nº 5\n"
                             "\n"
                             "Apellido   Nacimiento    Cuota\n"
                             "------------------------------\n"
                             "Sección 1A, desde 21/07/2015\n"
                             "GOMEZ      21/07/2015   200,00\n"
                             "PEREZ      09/03/2015   100,50\n"
                             "Alumnos: 2              300,50\n"
                             "Sección 2B, desde 01/12/2014\n"
                             "DIAZ       01/12/2014\n"
                             "Alumnos: 1                0,00\n"
                             "------------------------------\n"
                             "Total: 3                300,50\n"
                             "Fin del listado de ESCUELA Nº 5\n"
                             "\n" +
                             QString(40, ' ') + "Página 1 de 1\n";
    EXPECT_EQ(texto, esperado) << texto.toStdString();
}

TEST_F(ReporteControl, UnEncabezadoDeGrupoNoQuedaSoloAlPieDeUnaPagina)
{
    // Groups of three lines: on an A4 page the 22nd heading would fall on the last line.
    base->execute("CREATE TABLE PARES (GRUPO LONG, NOMBRE TEXT(20))");
    for (int i = 0; i < 60; ++i)
        base->execute("INSERT INTO PARES VALUES (?, ?)", {i / 2, QString("FILA %1").arg(i)});
    const QString texto = renderizar("[datos]\ntabla = PARES\norden = NOMBRE\n"
                                     "[columna]\ncampo = NOMBRE\n[grupo]\ncampo = GRUPO\nlinea = Grupo {GRUPO}\n");
    const QStringList paginas = texto.split('\f');
    ASSERT_GE(paginas.size(), 2);
    for (const QString& pagina : paginas) {
        QStringList lineas = pagina.split('\n', Qt::SkipEmptyParts);
        lineas.removeLast();  // the page number
        EXPECT_FALSE(lineas.last().startsWith("Grupo")) << pagina.toStdString();
    }
    EXPECT_TRUE(paginas[1].contains("-\nGrupo 21\nFILA 42\n")) << paginas[1].toStdString();
}

TEST_F(ReporteControl, UnaFichaSinDatosImprimeSusFormulasConLineasLargasCortadas)
{
    control.setFormula(3, "FAlumno='PEREZ, JUAN, DNI 123'");
    control.setFormula(4, "FDesde = '2026-03-01'");
    const QString texto = renderizar(R"(
[titulo]
linea = CONSTANCIA DE ALUMNO REGULAR
[ficha]
linea = Se deja constancia de que {FAlumno} es alumno regular de este establecimiento desde el {FDesde:fecha}, a pedido del interesado y para ser presentado ante quien corresponda.
)");
    // 94 characters fit a line of an A4 page.
    EXPECT_TRUE(texto.contains("\nSe deja constancia de que PEREZ, JUAN, DNI 123 es alumno regular de este establecimiento desde\n"
                               "el 01/03/2026, a pedido del interesado y para ser presentado ante quien corresponda.\n"))
        << texto.toStdString();
}

TEST_F(ReporteControl, MilFilasDanUnPdfDeVariasPaginasConElEncabezadoEnCadaUna)
{
    base->execute("CREATE TABLE RptLISTA (NRO INTEGER, NOMBRE TEXT)");
    base->beginTransaction();
    for (int i = 1; i <= 1000; ++i)
        base->execute("INSERT INTO RptLISTA VALUES (?, ?)", {i, QString("ALUMNO %1").arg(i, 4, 10, QChar('0'))});
    base->commitTransaction();
    control.setReportFileName(plantilla("lista.rpt", R"(
[titulo]
linea = LISTA COMPLETA
[datos]
tabla = RptLISTA
orden = NRO
[columna]
titulo = Número
campo = NRO
alineacion = derecha
[columna]
titulo = Apellido y nombre
campo = NOMBRE
ancho = 30
)"));
    QString texto;
    ASSERT_EQ(control.renderText(texto), 0) << control.lastErrorText().toStdString();
    const QStringList paginas = texto.split('\f');
    ASSERT_GT(paginas.size(), 10);
    for (const QString& pagina : paginas)
        EXPECT_TRUE(pagina.contains("Número Apellido y nombre\n-----")) << pagina.toStdString();

    const QString pdf = dir.filePath("lista.pdf");
    control.setDestination(report::Destination::PdfFile);
    control.setPrintFileName(pdf);
    ASSERT_EQ(control.printReport(), 0) << control.lastErrorText().toStdString();
    EXPECT_EQ(paginasPdf(pdf), paginas.size());
    const QString contenido = ejecutar("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(contenido.count("Apellido y nombre"), paginas.size());
    EXPECT_EQ(contenido.count("ALUMNO "), 1000);
    EXPECT_TRUE(contenido.contains(QString("Página %1 de %1").arg(paginas.size())));
}

TEST_F(ReporteControl, CadaFallaTieneSuCodigoYUnTextoQueLaExplica)
{
    struct Caso {
        QString plantilla;  // empty: no template file
        QString formula0;
        QString seleccion;
        int codigo;
        QString texto;
    };
    const QString columna = "\n[columna]\ncampo = APELLIDO\n";
    const Caso casos[] = {
        {"", "", "", code::TemplateNotFound, "No se encuentra la plantilla del reporte"},
        {"[datos]\ntabla = RptTUTORES\n[columnas]\n", "", "", code::TemplateInvalid, "línea 3: sección desconocida [columnas]"},
        {"[titulo]\ntexto = hola\n", "", "", code::TemplateInvalid, "línea 2: clave desconocida 'texto' en [titulo]"},
        {"[datos]\ntabla = RptTUTORES\n[columna]\ncampo = APELLIDO\nancho = 200\n", "", "", code::TemplateInvalid,
         "las columnas ocupan 200 caracteres y la página admite 94"},
        {"[datos]\ntabla = RptTUTORES\n[columna]\ncampo = NOMBRE\n", "", "", code::TemplateInvalid,
         "El campo 'NOMBRE' (columna) no está en el origen de datos 'RptTUTORES'"},
        {"[titulo]\nlinea = {x:hora}\n", "", "", code::TemplateInvalid, "formato desconocido en '{x:hora}'"},
        {"[datos]\ntabla = NO_EXISTE" + columna, "", "", code::DataError, "No se encuentra la tabla o consulta 'NO_EXISTE'"},
        {"[datos]\nsql = SELECT APELLIDO FROM RptTUTORES WHERE" + columna, "", "", code::DataError,
         "No se pueden leer los datos del reporte"},
        {"[datos]\ntabla = RptTUTORES" + columna, "anioLectivo 2026", "", code::FormulaError,
         "La fórmula 0 no tiene la forma nombre = valor"},
        {"[datos]\ntabla = RptTUTORES" + columna, "", "{ALUMNO.APELLIDO} = 'X'", code::FormulaError,
         "nombra la tabla 'ALUMNO' y el reporte lee 'RptTUTORES'"},
        {"[datos]\ntabla = RptTUTORES" + columna, "", "{RptTUTORES.NOMBRE} = 'X'", code::FormulaError,
         "nombra el campo 'NOMBRE'"},
        {"[datos]\ntabla = RptTUTORES" + columna, "", "{RptTUTORES.APELLIDO} = 'X' OR '1'='1'", code::FormulaError,
         "Fórmula de selección no válida"},
    };
    for (const Caso& c : casos) {
        control.setReportFileName(c.plantilla.isEmpty() ? dir.filePath("no_existe.rpt") : plantilla("mal.rpt", c.plantilla));
        control.setFormula(0, c.formula0);
        control.setSelectionFormula(c.seleccion);
        control.setDestination(report::Destination::PdfFile);
        control.setPrintFileName(dir.filePath("mal.pdf"));
        EXPECT_EQ(control.printReport(), c.codigo) << c.plantilla.toStdString();
        EXPECT_TRUE(control.lastErrorText().contains(c.texto)) << control.lastErrorText().toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("mal.pdf")));
    }
}

TEST_F(ReporteControl, LaVistaPreviaSeMuestraPorElServicioDeDialogosYGuardaElPdf)
{
    control.setFormula(0, "establecimiento = 'ESCUELA Nº 5'");
    control.setReportFileName(plantilla("tutores.rpt", kListaTutores));
    const QString pdf = dir.filePath("guardado.pdf");
    ScriptedDialogService dialogos;
    dialogos.answerPath(pdf);
    int paginasVistas = -1;
    QString titulo, texto;
    dialogos.driveModal([&](QDialog& d) {
        auto& vista = dynamic_cast<report::ReportPreview&>(d);
        titulo = vista.windowTitle();
        texto = vista.document().toText();
        paginasVistas = findByName<QPrintPreviewWidget>(vista, "preview").pageCount();
        clickButton(vista, "pdfButton");
        clickButton(vista, "closeButton");
        return int(vista.result());
    });
    ASSERT_EQ(control.printReport(), 0) << control.lastErrorText().toStdString();

    EXPECT_EQ(dialogos.modals(), QStringList{"ReportPreview"});
    EXPECT_EQ(titulo, "LISTADO DE TUTORES");
    EXPECT_TRUE(texto.contains("ESCUELA Nº 5")) << texto.toStdString();
    EXPECT_EQ(paginasVistas, 1);
    ASSERT_EQ(dialogos.choosers().size(), 1);
    EXPECT_EQ(dialogos.choosers()[0].title, "Guardar como PDF");
    EXPECT_EQ(paginasPdf(pdf), 1);
}
