#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDeflate.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPdf.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/SelectionFormula.h"
#include "support/Permisos.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtEndian>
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

    // RptLISTA with `filas` rows: NRO 1, 2, ... and NOMBRE "ALUMNO 0001", ...
    void crearLista(int filas)
    {
        base->execute("CREATE TABLE RptLISTA (NRO INTEGER, NOMBRE TEXT)");
        base->beginTransaction();
        for (int i = 1; i <= filas; ++i)
            base->execute("INSERT INTO RptLISTA VALUES (?, ?)", {i, QString("ALUMNO %1").arg(i, 4, 10, QChar('0'))});
        base->commitTransaction();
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

// The rows of RptLISTA (crearLista), numbered.
const QString kCuerpoLista = "[datos]\ntabla = RptLISTA\norden = NRO\n"
                             "[columna]\ntitulo = Número\ncampo = NRO\n"
                             "[columna]\ntitulo = Apellido y nombre\ncampo = NOMBRE\n";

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

// A table read in order goes through a small page cache, and the connection has its own back
// once the rows are read.
TEST_F(ReporteControl, LaConexionConservaSuCacheTrasLeerUnaTabla)
{
    base->execute("PRAGMA cache_size=-3000");
    const QString texto = renderizar("[datos]\ntabla = RptTUTORES\norden = APELLIDO\n[columna]\ncampo = APELLIDO\n");
    EXPECT_LT(texto.indexOf("DANGELO"), texto.indexOf("GARCIA"));
    EXPECT_EQ(base->scalar("PRAGMA cache_size").toInt(), -3000);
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
    // Columns as wide as their values; numbers to the right, dates and texts to the left.
    const QString esperado = "ALUMNOS POR SECCIÓN\n"
                             "\n"
                             "Escuela: ESCUELA Nº 5\n"
                             "\n"
                             "Apellido Nacimiento  Cuota\n"
                             "--------------------------\n"
                             "Sección 1A, desde 21/07/2015\n"
                             "GOMEZ    21/07/2015 200,00\n"
                             "PEREZ    09/03/2015 100,50\n"
                             "Alumnos: 2          300,50\n"
                             "Sección 2B, desde 01/12/2014\n"
                             "DIAZ     01/12/2014\n"
                             "Alumnos: 1            0,00\n"
                             "--------------------------\n"
                             "Total: 3            300,50\n"
                             "Fin del listado de ESCUELA Nº 5\n"
                             "\n"
                             "Página 1 de 1\n";
    EXPECT_EQ(texto, esperado) << texto.toStdString();
}

TEST_F(ReporteControl, UnGrupoDeVariosCamposCambiaCuandoCambiaCualquieraDeEllos)
{
    // Two sections share the letter A and 1º A meets in two shifts: three groups.
    base->execute("CREATE TABLE SECC (ANIO TEXT(5), LETRA TEXT(2), TURNO TEXT(10), APELLIDO TEXT(20))");
    base->execute("INSERT INTO SECC VALUES ('1º', 'A', 'TARDE', 'DIAZ'), ('2º', 'A', 'MAÑANA', 'GOMEZ'),"
                  " ('1º', 'A', 'MAÑANA', 'PEREZ'), ('1º', 'A', 'MAÑANA', 'ARCE')");
    const QString texto = renderizar("[pie]\n[datos]\ntabla = SECC\norden = APELLIDO\n[columna]\ncampo = APELLIDO\n"
                                     "[grupo]\ncampo = ANIO, LETRA, TURNO\nlinea = {ANIO} {LETRA} - Turno: {TURNO}\n"
                                     "pie = Alumnos: {cuenta}\n");
    const QStringList esperado = {"-----", "1º A - Turno: MAÑANA", "ARCE", "PEREZ",
                                  "Alumnos: 2", "1º A - Turno: TARDE", "DIAZ", "Alumnos: 1", "2º A - Turno: MAÑANA",
                                  "GOMEZ", "Alumnos: 1"};
    EXPECT_EQ(texto.trimmed().split('\n'), esperado) << texto.toStdString();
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
        const QStringList lineas = pagina.split('\n');
        for (int i = 0; i < lineas.size(); ++i) {
            if (lineas[i].startsWith("Grupo")) {
                EXPECT_TRUE(lineas.value(i + 1).startsWith("FILA")) << pagina.toStdString();
            }
        }
    }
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
    // The sentence runs over lines as wide as the page, and nothing of it is lost.
    const QString frase = "Se deja constancia de que PEREZ, JUAN, DNI 123 es alumno regular de este establecimiento desde "
                          "el 01/03/2026, a pedido del interesado y para ser presentado ante quien corresponda.";
    const QString cuerpo = texto.section("\n\n", 1, 1);
    EXPECT_GE(cuerpo.count('\n'), 1) << texto.toStdString();
    EXPECT_EQ(QString(cuerpo).replace('\n', ' '), frase) << texto.toStdString();
}

// A heading of parts joined by dashes, wider than the page, breaks before a dash: no line ends
// on one (whatever the length of the first part), and every part is kept.
TEST_F(ReporteControl, UnEncabezadoLargoSeParteAntesDeUnGuion)
{
    for (int largo = 1; largo <= 40; ++largo) {
        QStringList partes{"Nombre:" + QString(largo, 'X')};
        for (int i = 1; i <= 12; ++i)
            partes << QString("Parte %1:VALOR %1").arg(i);
        const QString descripcion = partes.join(" - ");
        control.setFormula(0, "FSeccion='" + descripcion.left(descripcion.size() / 2) + "'");
        control.setFormula(1, "FSeccion1='" + descripcion.mid(descripcion.size() / 2) + "'");
        const QString texto = renderizar(R"(
[titulo]
linea = ALUMNOS
[encabezado]
linea = {FSeccion}{FSeccion1}
)");
        const QStringList lineas = texto.section("\n\n", 1, 1).split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lineas.size(), 2) << texto.toStdString();
        for (const QString& linea : lineas)
            EXPECT_FALSE(linea.trimmed().endsWith('-')) << linea.toStdString();
        EXPECT_EQ(lineas.join(' '), descripcion) << texto.toStdString();
    }
}

TEST_F(ReporteControl, LosCamposQueSoloNombranLosTextosSeLeenIgual)
{
    // EDAD only in a group's heading and foot, FECHA and TIPO_DOC_ALU only in a record's lines,
    // NRO_DOC_ALU only in the selection: each still has its row's value.
    control.setSelectionFormula("{RptTUTORES.NRO_DOC_ALU} = '123'");
    EXPECT_EQ(renderizar("[pie]\n[datos]\ntabla = RptTUTORES\norden = APELLIDO\n[columna]\ncampo = APELLIDO\n"
                         "[grupo]\ncampo = APELLIDO\nlinea = Edad {EDAD}\npie = Hasta {EDAD}\n")
                  .trimmed()
                  .split('\n'),
              QStringList({"------", "Edad 40", "GARCIA", "Hasta 40", "Edad 35", "PEREZ", "Hasta 35"}));
    control.setSelectionFormula(QString());
    const QString ficha = renderizar("[pie]\n[datos]\ntabla = RptTUTORES\norden = APELLIDO\n"
                                     "[ficha]\nlinea = {TIPO_DOC_ALU} desde {FECHA:fecha}\n");
    EXPECT_TRUE(ficha.contains("DNI desde 02/03/2026")) << ficha.toStdString();
    EXPECT_TRUE(ficha.contains("LC desde 27/02/2026")) << ficha.toStdString();
}

// A table's rows come in the order the engine's ORDER BY gives: Spanish order for texts (case,
// accents, Ñ), empty values first, numbers before texts, dates as their texts, a descending field,
// and rows alike in every field in the table's order; the selection still chooses the rows.
TEST_F(ReporteControl, LasFilasDeUnaTablaSalenEnElOrdenDelMotor)
{
    base->execute("CREATE TABLE RptORDEN (ID LONG, GRUPO TEXT(10), APELLIDO TEXT(30) COLLATE NOCASE, NOTA, FECHA DATETIME,"
                  " VALE BIT)");
    const QStringList apellidos{"MARTINA", "MARÍA", "María", "maria", "MUÑOZ", "MUNOZ", "MÉNDEZ", "MENDEZ", "Ñandú",
                                "NANDU", "O'HARA", "OHARA", "de la Cruz", "DE LA CRUZ", "", "  ", "10", "9", "ZAPATA"};
    const QVariantList notas{QVariant(), 7, 7.5, "7", "siete", QByteArray("b"), -2, 10};
    const QStringList fechas{"2026-03-02", "2026-02-27", "2025-12-31 10:00:00", "2026-03-02"};
    int id = 0;
    // Rows go in with their row ids out of step with their ids, some rows taken out between.
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (int i = 0; i < apellidos.size(); ++i) {
            ++id;
            const QVariant apellido = (id % 11 == 0) ? QVariant() : QVariant(apellidos[(i * 7 + vuelta) % apellidos.size()]);
            base->execute("INSERT INTO RptORDEN (rowid, ID, GRUPO, APELLIDO, NOTA, FECHA, VALE) VALUES (?, ?, ?, ?, ?, ?, ?)",
                          {1000 - id * 3, id, QString(QChar(u'A' + id % 3)), apellido, notas[id % notas.size()],
                           (id % 5 == 0) ? QVariant() : QVariant(fechas[id % fechas.size()]), id % 2});
        }
    base->execute("DELETE FROM RptORDEN WHERE ID % 13 = 0");

    const auto ordenDelMotor = [&](const QString& orden, const QString& donde) {
        QList<int> ids;
        base->forEachRow("SELECT ID FROM RptORDEN" + donde + " ORDER BY " + orden, {},
                         [&](const QVector<QVariant>& fila) { ids << fila[0].toInt(); });
        return ids;
    };
    const auto ordenDelReporte = [&](const QString& plantillaOrden, const QString& seleccion) {
        const report::Template t = report::Template::parse("[datos]\ntabla = RptORDEN\norden = " + plantillaOrden +
                                                           "\n[columna]\ncampo = ID\n[grupo]\ncampo = GRUPO\n");
        const report::DataSet datos = report::readData(*base, t, report::SelectionFilter::parse(seleccion));
        QList<int> ids;
        for (int r = 0; r < datos.rowCount(); ++r)
            ids << datos.value(r, datos.fieldIndex("ID")).toInt();
        return ids;
    };
    const struct {
        QString plantilla, motor, seleccion, donde;
    } casos[] = {
        {"APELLIDO", "GRUPO COLLATE ESPANOL, APELLIDO COLLATE ESPANOL", "", ""},
        {"APELLIDO DESC, NOTA", "GRUPO COLLATE ESPANOL, APELLIDO COLLATE ESPANOL DESC, NOTA COLLATE ESPANOL", "", ""},
        {"NOTA, FECHA DESC", "GRUPO COLLATE ESPANOL, NOTA COLLATE ESPANOL, FECHA COLLATE ESPANOL DESC", "", ""},
        {"VALE, FECHA, GRUPO", "GRUPO COLLATE ESPANOL, VALE COLLATE ESPANOL, FECHA COLLATE ESPANOL", "", ""},
        {"APELLIDO", "GRUPO COLLATE ESPANOL, APELLIDO COLLATE ESPANOL", "{RptORDEN.GRUPO} <> 'B'", " WHERE GRUPO <> 'B'"},
    };
    for (const auto& caso : casos) {
        const QList<int> esperado = ordenDelMotor(caso.motor, caso.donde);
        ASSERT_GT(esperado.size(), 20);
        EXPECT_EQ(ordenDelReporte(caso.plantilla, caso.seleccion), esperado) << caso.plantilla.toStdString();
    }
}

TEST_F(ReporteControl, MilFilasDanUnPdfDeVariasPaginasConElEncabezadoEnCadaUna)
{
    crearLista(1000);
    control.setReportFileName(plantilla("lista.rpt", "[titulo]\nlinea = LISTA COMPLETA\n" + kCuerpoLista));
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

// The PDF's texts are strings of glyph numbers: those whose bytes a string must escape (E, F,
// y and * in the report's font) read back as written.
TEST_F(ReporteControl, ElPdfDevuelveLosTextosCuyosGlifosSeEscapan)
{
    const QString linea = QString::fromUtf8("EFE FYy* (a\\b) ÑANDÚ");
    control.setReportFileName(plantilla("signos.rpt", "[titulo]\nlinea = " + linea + "\n[pie]\n"));
    const QString pdf = dir.filePath("signos.pdf");
    control.setDestination(report::Destination::PdfFile);
    control.setPrintFileName(pdf);
    ASSERT_EQ(control.printReport(), 0) << control.lastErrorText().toStdString();
    EXPECT_EQ(ejecutar("pdftotext", {"-layout", pdf, "-"}).trimmed(), linea);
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
        {"[datos]\ntabla = RptTUTORES\n[columna]\ncampo = APELLIDO\nancho = 500\n", "", "", code::TemplateInvalid,
         "línea 5: 'ancho' debe ser un número entre 1 y 400"},
        {"[pie]\nlinea = {pagina}\n", "", "", code::TemplateInvalid, "línea 2: clave desconocida 'linea' en [pie]"},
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
        // The preview fits the screen it opens on.
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(vista.width(), pantalla.width());
        EXPECT_LE(vista.height(), pantalla.height());
        titulo = vista.windowTitle();
        texto = vista.document().toText();
        paginasVistas = findByName<report::PageView>(vista, "preview").pageCount();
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

// Printed to a PDF file from the preview, the report is the same file "Guardar como PDF"
// writes: fonts embedded as subsets, the program as its creator, private to the user.
TEST_F(ReporteControl, ImpresoAUnArchivoPdfEsElMismoPdfQueGuardarComoPdf)
{
    control.setReportFileName(plantilla("tutores.rpt", kListaTutores));
    const QString impreso = dir.filePath("impreso.pdf"), guardado = dir.filePath("guardado.pdf");
    ScriptedDialogService dialogos;
    dialogos.answerPath(guardado);
    dialogos.driveModal([&](QDialog& d) {
        auto& vista = dynamic_cast<report::ReportPreview&>(d);
        dialogos.driveModal([&](QDialog& impresion) {
            QPrinter* impresora = static_cast<QPrintDialog&>(impresion).printer();
            impresora->setOutputFormat(QPrinter::PdfFormat);
            impresora->setOutputFileName(impreso);
            return int(QDialog::Accepted);
        });
        clickButton(vista, "printButton");
        clickButton(vista, "pdfButton");
        clickButton(vista, "closeButton");
        return int(vista.result());
    });
    {
        UmaskFija umask;
        ASSERT_EQ(control.printReport(), 0) << control.lastErrorText().toStdString();
    }

    EXPECT_TRUE(dialogos.boxes().isEmpty());
    EXPECT_EQ(modo(impreso), 0600);
    for (const QString& pdf : {impreso, guardado}) {
        EXPECT_TRUE(ejecutar("pdfinfo", {pdf}).contains(QRegularExpression(R"(\nCreator:\s+Vantora\n)"))) << pdf.toStdString();
        const QStringList fuentes = ejecutar("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_FALSE(fuentes.isEmpty()) << pdf.toStdString();
        for (const QString& fuente : fuentes)  // name, type, encoding, emb, sub, uni, object
            EXPECT_TRUE(fuente.contains(QRegularExpression(R"(\s+yes\s+yes\s+yes\s+\d+\s+\d+$)"))) << fuente.toStdString();
    }
    EXPECT_EQ(ejecutar("pdftotext", {"-layout", impreso, "-"}), ejecutar("pdftotext", {"-layout", guardado, "-"}));
}

// Printed to a file, the report holds school data: the file is owner-only, a new one or one that
// was there already and readable by all.
TEST_F(ReporteControl, ImprimirAUnArchivoLoDejaSoloParaSuDueno)
{
    control.setReportFileName(plantilla("tutores.rpt", kListaTutores));
    UmaskFija umask(022);
    const QString existente = dir.filePath("existente.pdf");
    QFile anterior(existente);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("lo que había");
    anterior.close();
    ASSERT_EQ(modo(existente), 0644);
    for (const QString& pdf : {dir.filePath("nuevo.pdf"), existente}) {
        SCOPED_TRACE(pdf.toStdString());
        ScriptedDialogService dialogos;
        dialogos.driveModal([&](QDialog& vista) {
            dialogos.driveModal([&](QDialog& impresion) {
                QPrinter* impresora = static_cast<QPrintDialog&>(impresion).printer();
                impresora->setOutputFormat(QPrinter::PdfFormat);
                impresora->setOutputFileName(pdf);
                return int(QDialog::Accepted);
            });
            clickButton(vista, "printButton");
            clickButton(vista, "closeButton");
            return int(vista.result());
        });
        ASSERT_EQ(control.printReport(), 0) << control.lastErrorText().toStdString();
        EXPECT_EQ(dialogos.modals(), QStringList({"ReportPreview", "QPrintDialog"}));
        EXPECT_TRUE(dialogos.boxes().isEmpty());
        EXPECT_EQ(modo(pdf), 0600);
        EXPECT_EQ(paginasPdf(pdf), 1);
    }
}

// A listing of many pages: the preview draws the page in sight and those the keys bring into
// sight, not the others, and what it saves has every page.
TEST_F(ReporteControl, LaVistaPreviaDibujaSoloLasPaginasALaVistaYGuardaTodas)
{
    crearLista(1000);
    control.setReportFileName(plantilla("lista.rpt", "[titulo]\nlinea = LISTA COMPLETA\n" + kCuerpoLista));
    QString texto;
    ASSERT_EQ(control.renderText(texto), 0) << control.lastErrorText().toStdString();
    const int paginas = int(texto.count('\f')) + 1;
    ASSERT_GT(paginas, 10);
    const QString pdf = dir.filePath("lista.pdf");
    ScriptedDialogService dialogos;
    dialogos.answerPath(pdf);
    int total = 0, dibujadasAlAbrir = 0, dibujadasAlFinal = 0, ultimaVista = -1;
    bool hayTinta = false;
    dialogos.driveModal([&](QDialog& d) {
        auto& vista = dynamic_cast<report::ReportPreview&>(d);
        auto& hojas = findByName<report::PageView>(vista, "preview");
        vista.show();
        const QImage primera = hojas.grab().toImage();
        dibujadasAlAbrir = hojas.pagesDrawn();
        for (int y = 0; y < primera.height() && !hayTinta; ++y)
            for (int x = 0; x < primera.width() && !hayTinta; ++x)
                hayTinta = qGray(primera.pixel(x, y)) < 40;
        QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(&hojas, &fin);
        hojas.grab();
        total = hojas.pageCount();
        ultimaVista = hojas.currentPage();
        dibujadasAlFinal = hojas.pagesDrawn();
        clickButton(vista, "pdfButton");
        clickButton(vista, "closeButton");
        return int(vista.result());
    });
    ASSERT_EQ(control.printReport(), 0) << control.lastErrorText().toStdString();

    EXPECT_EQ(total, paginas);
    EXPECT_TRUE(hayTinta);
    EXPECT_GE(dibujadasAlAbrir, 1);
    EXPECT_LE(dibujadasAlAbrir, 2);
    EXPECT_EQ(ultimaVista, paginas - 1);
    EXPECT_LE(dibujadasAlFinal, dibujadasAlAbrir + 2);
    EXPECT_EQ(paginasPdf(pdf), paginas);
    EXPECT_EQ(ejecutar("pdftotext", {"-layout", pdf, "-"}).count("ALUMNO "), 1000);
}

// The layout itself: what the preview, the printer and the PDF draw.
report::Document maquetar(db::Database& base, const QString& texto, const report::Formulas& formulas = {})
{
    const report::Template t = report::Template::parse(texto);
    const report::DataSet datos = report::readData(base, t, report::SelectionFilter::parse(""));
    return report::layOut(t, formulas, datos, QDate(2026, 12, 13));
}

TEST_F(ReporteControl, LasColumnasSeMidenPorSusDatosYLoLargoSeParteSinPerderse)
{
    base->execute("CREATE TABLE RptCURSO (COD TEXT, NOMBRE TEXT, NOTA LONG, OBS TEXT)");
    const QString larga = "CONCURRE A TALLER DE APOYO ESCOLAR LOS MARTES Y JUEVES POR LA TARDE EN LA BIBLIOTECA";
    base->execute("INSERT INTO RptCURSO VALUES ('A', 'BENITEZ FERNANDEZ, MARIA DE LOS ANGELES', 7, ?),"
                  " ('B', 'DIAZ, ANA', 10, 'SIN OBSERVACIONES')", {larga});
    const report::Document doc = maquetar(*base, R"(
[datos]
tabla = RptCURSO
orden = COD
[columna]
titulo = Cód.
campo = COD
[columna]
titulo = Apellido y nombre
campo = NOMBRE
[columna]
titulo = Nota
campo = NOTA
[columna]
titulo = Observaciones
campo = OBS
ancho = 20
)");
    ASSERT_EQ(doc.columns.size(), 4);
    const auto& c = doc.columns;
    // A code is narrower than a name; the table spans the page.
    EXPECT_LT(c[0].width, c[1].width / 3);
    EXPECT_NEAR(c[3].x + c[3].width, doc.format.width, 0.5);
    // Numbers go right without being told; texts stay left.
    EXPECT_EQ(c[2].align, report::Align::Right);
    EXPECT_EQ(c[1].align, report::Align::Left);

    // The long remark wraps inside its column, every word kept, and its row is taller.
    const report::Page pagina = doc.page(0);
    QStringList trozos;
    for (const report::Item& item : pagina.items)
        if (item.kind == report::Item::Text && item.box.left() >= c[3].x && item.box.top() > 0 &&
            !item.text.startsWith("Observaciones") && !item.text.startsWith("SIN"))
            trozos << item.text;
    EXPECT_GE(trozos.size(), 2);
    EXPECT_EQ(trozos.join(' '), larga);
    for (const report::Item& item : pagina.items) {
        if (item.kind == report::Item::Text && item.box.left() >= c[3].x) {
            EXPECT_LE(item.box.right(), c[3].x + c[3].width + 0.01) << item.text.toStdString();
        }
    }

    // A column of short numbers is still as wide as its title.
    const report::Document estrecha =
        maquetar(*base, "[datos]\ntabla = RptCURSO\n[columna]\ntitulo = Nota final\ncampo = NOTA\n");
    const report::Page primera = estrecha.page(0);
    EXPECT_TRUE(std::any_of(primera.items.begin(), primera.items.end(),
                            [](const report::Item& item) { return item.text == "Nota final"; }));
}

TEST_F(ReporteControl, CadaPaginaLlevaElEncabezadoElPieYLaFilaDeTitulosSombreada)
{
    crearLista(150);
    report::Formulas formulas;
    formulas.insert("establecimiento", "ESCUELA Nº 5");
    formulas.insert("anioLectivo", "2026");
    const report::Document doc = maquetar(*base, R"(
[encabezado]
izquierda = {establecimiento}
derecha = Año lectivo {anioLectivo}
[pie]
izquierda = Impreso el {fechaImpresion}
derecha = Página {pagina} de {paginas}
)" + kCuerpoLista, formulas);
    const int n = doc.pageCount();
    ASSERT_GE(n, 3);
    for (int i = 0; i < n; ++i) {
        const report::Page pagina = doc.page(i);
        const QStringList& texto = pagina.text;
        EXPECT_EQ(texto.first(), "ESCUELA Nº 5   Año lectivo 2026");
        EXPECT_EQ(texto.value(1), "Número Apellido y nombre");
        EXPECT_EQ(texto.last(), QString("Impreso el 13/12/2026   Página %1 de %2").arg(i + 1).arg(n));
        const bool sombreada = std::any_of(pagina.items.begin(), pagina.items.end(), [](const report::Item& item) {
            return item.kind == report::Item::Fill && item.box.width() > 0 && item.weight < 1;
        });
        EXPECT_TRUE(sombreada) << i;
        // Nothing runs into the foot.
        for (const report::Item& item : pagina.items) {
            EXPECT_LE(item.box.bottom(), doc.format.height + 0.01);
        }
    }
}

TEST_F(ReporteControl, UnaTablaAnchaParteLosTextosEntrePalabrasYUnaColumnaVaciaOcupaLoMinimo)
{
    // Six columns of long remarks do not fit a page: each gives way down to its longest word.
    const QString frase = "CONCURRE A TALLER DE APOYO ESCOLAR LOS MARTES Y JUEVES POR LA TARDE";
    base->execute("CREATE TABLE ANCHA (NOMBRE TEXT, TEL TEXT, A TEXT, B TEXT, C TEXT, D TEXT, VACIA TEXT)");
    base->execute("INSERT INTO ANCHA VALUES ('D''ALESSANDRO, MARIA', '2983-6031/21', ?, ?, ?, ?, NULL)",
                  {frase, frase, frase, frase});
    QString columnas;
    for (const char* campo : {"NOMBRE", "TEL", "A", "B", "C", "D"})
        columnas += QString("[columna]\ntitulo = %1\ncampo = %1\n").arg(campo);
    const report::Document doc =
        maquetar(*base, "[datos]\ntabla = ANCHA\n" + columnas + "[columna]\ntitulo = Observaciones del docente\ncampo = VACIA\n");
    const report::Page pagina = doc.page(0);
    QStringList textos;
    for (const report::Item& item : pagina.items)
        if (item.kind == report::Item::Text)
            textos << item.text;
    EXPECT_TRUE(textos.contains("D'ALESSANDRO,")) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains("2983-6031/21")) << textos.join(" | ").toStdString();
    for (const QString& texto : textos)
        for (const QString& palabra : texto.split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE((frase + " D'ALESSANDRO, MARIA 2983-6031/21 NOMBRE TEL A B C D Observaciones del docente Página 1 de")
                            .split(' ')
                            .contains(palabra))
                << palabra.toStdString();

    // With room to spare the empty column stays as narrow as its title's longest word.
    const report::Document holgada = maquetar(
        *base, "[datos]\ntabla = ANCHA\n[columna]\ncampo = TEL\n[columna]\ntitulo = Observaciones del docente\ncampo = VACIA\n");
    ASSERT_EQ(holgada.columns.size(), 2);
    EXPECT_LT(holgada.columns[1].width, holgada.columns[0].width);
}

namespace {

// The words of a text, in order, without the blanks and page breaks between them.
QStringList palabras(const QString& texto)
{
    static const QRegularExpression blancos(R"([\s\f]+)");
    return texto.split(blancos, Qt::SkipEmptyParts);
}

// A listing of `filas` students with accents, a ñ and words that typesetting joins ("fi"),
// laid out with the template `pagina` section.
report::Document listado(const QString& pagina, int filas)
{
    const report::Template t = report::Template::parse(
        pagina + "\n[titulo]\nlinea = LISTADO DE AFILIADOS\nlinea = Año lectivo 2026\n"
                 "[datos]\ntabla = X\n"
                 "[columna]\ntitulo = Número\ncampo = NRO\n"
                 "[columna]\ntitulo = Apellido y nombre\ncampo = NOMBRE\n"
                 "[columna]\ntitulo = Afiliado\ncampo = OBRA\n");
    report::DataSet datos;
    datos.fields = {"NRO", "NOMBRE", "OBRA"};
    for (int i = 1; i <= filas; ++i)
        datos.append({i * 111, QString("MUÑOZ, JOSÉ %1").arg(i), QString("Oficina fiscal N° %1").arg(i % 7)});
    report::Formulas formulas;
    return report::layOut(t, formulas, datos, QDate(2026, 5, 15));
}

}  // namespace

// The PDF is written by the engine itself: every word of every page can be found and copied
// as printed, the paper is the template's and the fonts travel inside the file.
TEST(ReportePdf, CadaPalabraSeLeeComoSeImprimeEnElPapelDeLaPlantillaConSusLetras)
{
    struct Caso {
        QString pagina;
        QString tamanio;  // pdfinfo's "Page size"
    };
    const Caso casos[] = {
        {"", "595 x 842 pts (A4)"},
        {"[pagina]\npapel = Oficio\norientacion = horizontal\nletra = 11", "1008 x 612 pts"},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        const report::Document documento = listado(c.pagina, 300);
        ASSERT_GT(documento.pageCount(), 3);
        const QString pdf = dir.filePath("listado.pdf");
        report::writePdf(documento, pdf);

        const QString info = ejecutar("pdfinfo", {pdf});
        auto dato = [&](const QString& nombre) {
            return QRegularExpression("^" + nombre + R"(:\s+(.*)$)", QRegularExpression::MultilineOption)
                .match(info)
                .captured(1);
        };
        EXPECT_EQ(dato("Pages"), QString::number(documento.pageCount()));
        EXPECT_EQ(dato("Page size"), c.tamanio);
        EXPECT_EQ(dato("Title"), "LISTADO DE AFILIADOS");
        EXPECT_EQ(dato("Creator"), "Vantora");

        const QString impreso = ejecutar("pdftotext", {"-raw", pdf, "-"});
        EXPECT_EQ(palabras(impreso), palabras(documento.toText().remove(QRegularExpression("-{5,}"))));
        EXPECT_EQ(impreso.count("Oficina fiscal"), 300);

        // Each font embedded (a subset) with its map to the characters, none drawn from the
        // reader's machine.
        const QStringList fuentes = ejecutar("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_EQ(fuentes.size(), 2);
        for (const QString& fuente : fuentes) {
            EXPECT_TRUE(fuente.contains("DejaVuSans")) << fuente.toStdString();
            EXPECT_TRUE(fuente.contains(QRegularExpression(R"(\s+yes\s+yes\s+yes\s+\d+\s+\d+$)")))
                << fuente.toStdString();
        }
    }
}

// The columns stand where the layout put them: a right-aligned number ends at its column's
// right edge and a centred title sits in the middle of the page.
TEST(ReportePdf, LosTextosQuedanDondeLosPusoLaDiagramacion)
{
    const report::Document documento = listado("", 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listado.pdf");
    report::writePdf(documento, pdf);
    const QString html = ejecutar("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    auto caja = [&](const QString& palabra) {
        const QRegularExpressionMatch m =
            QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">)re" +
                               QRegularExpression::escape(palabra) + "</word>")
                .match(html);
        EXPECT_TRUE(m.hasMatch()) << palabra.toStdString();
        return std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()};
    };
    const QPageLayout hoja = documento.format.pageLayout();
    const double izquierda = hoja.paintRect(QPageLayout::Point).left();
    const report::ColumnBox& numero = documento.columns[0];
    const double padX = 0.35 * documento.format.fontPoints;
    EXPECT_NEAR(caja("333").second, izquierda + numero.x + numero.width - padX, 0.5);
    const auto [desde, hasta] = caja("LISTADO");
    const auto [desde2, hasta2] = caja("AFILIADOS");
    EXPECT_NEAR((desde + hasta2) / 2, hoja.fullRect(QPageLayout::Point).width() / 2, 0.5);
    (void)hasta;
    (void)desde2;
}

// A device that takes no bytes makes the writing fail, and the caller is told.
TEST(ReportePdf, UnDispositivoQueNoEscribeEsUnaFalla)
{
    QBuffer soloLectura;
    ASSERT_TRUE(soloLectura.open(QIODevice::ReadOnly));
    EXPECT_FALSE(report::writePdfTo(listado("", 5), soloLectura));
}

namespace {

// Every item of `pagina` as in `esperada`, to the bit, and the same text.
void esperarMismaPagina(const report::Page& pagina, const report::Page& esperada)
{
    ASSERT_EQ(pagina.items.size(), esperada.items.size());
    for (int i = 0; i < esperada.items.size(); ++i) {
        const report::Item& a = esperada.items[i];
        const report::Item& b = pagina.items[i];
        EXPECT_EQ(b.kind, a.kind) << i;
        EXPECT_EQ(b.style, a.style) << i;
        EXPECT_EQ(b.align, a.align) << i;
        EXPECT_EQ(b.text, a.text) << i;
        EXPECT_EQ(b.weight, a.weight) << i;
        EXPECT_EQ(b.box, a.box) << i;
        EXPECT_EQ(std::signbit(b.box.x()), std::signbit(a.box.x())) << i;
    }
    EXPECT_EQ(pagina.text, esperada.text);
}

}  // namespace

// A page comes back from its packed form as it was laid out: texts of any alphabet, the
// coordinates an item shares with the one before and those it does not, a negative zero. Its
// bytes go to a file of the temporary folder that no one else can read and that is gone with the
// document; where the folder cannot be written the pages stay in memory, the same.
TEST(PaginaEmpacada, VuelveComoSeMaqueto)
{
    report::Page pagina;
    using report::Item;
    pagina.items << Item{Item::Fill, QRectF(0, 10.5, 500.25, 12), QString(), report::Style::Normal, report::Align::Left, 0.82}
                 << Item{Item::Text, QRectF(3.2, 10.5, 80, 12), "PEÑA, MARÍA JOSÉ", report::Style::Bold,
                         report::Align::Right, 0}
                 << Item{Item::Text, QRectF(90.1, 10.5, 80, 12), "Ωμέγα 5 €", report::Style::Small,
                         report::Align::Center, 0}
                 << Item{Item::Text, QRectF(-0.0, 10.5, 80, 12), "", report::Style::Subtitle, report::Align::Left, 0}
                 << Item{Item::Rule, QRectF(QPointF(90.1, 10.5), QPointF(90.1, 600)), QString(), report::Style::Normal,
                         report::Align::Left, 0.5}
                 << Item{Item::Rule, QRectF(QPointF(0, 22.5), QPointF(500.25, 22.5)), QString(), report::Style::Normal,
                         report::Align::Left, 1.2};
    pagina.text << "PEÑA, MARÍA JOSÉ" << "" << "Ωμέγα 5 €";
    QTemporaryDir temporal;
    ASSERT_TRUE(temporal.isValid());
    const QByteArray antes = qgetenv("TMPDIR");
    // The process's open files in the temporary folder.
    const auto abiertos = [&] {
        int n = 0;
        for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
            n += fd.symLinkTarget().startsWith(temporal.path() + "/") ? 1 : 0;
        return n;
    };
    struct Caso {
        const char* nombre;
        QString carpeta;
        int archivos;
    };
    for (const Caso& c : {Caso{"en un archivo", temporal.path(), 1},
                          Caso{"sin carpeta temporal", temporal.filePath("no-existe"), 0}}) {
        SCOPED_TRACE(c.nombre);
        qputenv("TMPDIR", c.carpeta.toLocal8Bit());
        {
            report::Document doc;
            doc.addPage(pagina);
            doc.addPage(report::Page{});
            const report::Document copia = doc;
            ASSERT_EQ(copia.pageCount(), 2);
            esperarMismaPagina(copia.page(0), pagina);
            EXPECT_TRUE(copia.page(1).items.isEmpty());
            EXPECT_EQ(abiertos(), c.archivos);
            for (const QFileInfo& f : QDir(temporal.path()).entryInfoList(QDir::Files | QDir::Hidden))
                EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                          QFile::Permissions()) << f.fileName().toStdString();
        }
        EXPECT_TRUE(QDir(temporal.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(abiertos(), 0);
    }
    if (antes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", antes);
}

// One compressor gives text after text, each a whole zlib stream as a PDF's stream and the page
// store's fallback read it: a short text, an empty one, a long repeated one and bytes that do not
// shrink, in turn.
TEST(Compresor, CadaTextoEsUnFlujoZlibEntero)
{
    QByteArray azar(200000, Qt::Uninitialized);
    quint32 semilla = 12345;
    for (char& c : azar) {
        semilla = semilla * 1664525u + 1013904223u;
        c = char(semilla >> 24);
    }
    const QList<QByteArray> textos{"BT /F0 8 Tf (PEÑA) Tj ET\n", QByteArray(),
                                   QByteArray("0.5 w 10 20 m 30 40 l S\n").repeated(5000), azar, "Q\n"};
    report::Deflater compresor;
    for (const QByteArray& texto : textos) {
        QByteArray flujo = compresor.compress(texto, 4);
        qToBigEndian(quint32(texto.size()), flujo.data());
        EXPECT_EQ(qUncompress(flujo), texto) << texto.size();
    }
}

namespace {

// A listing of `filas` students in sections of 37, with a sum under each section and the
// school's, a title, a header line and the running foot "Página N de M".
struct ListadoLargo {
    explicit ListadoLargo(int filas)
        : plantilla(report::Template::parse("[titulo]\nlinea = LISTADO POR SECCIÓN\n"
                                            "[encabezado]\nlinea = Escuela: {establecimiento}\n"
                                            "[datos]\ntabla = X\n"
                                            "[columna]\ntitulo = Número\ncampo = NRO\n"
                                            "[columna]\ntitulo = Apellido y nombre\ncampo = NOMBRE\n"
                                            "[columna]\ntitulo = Cuota\ncampo = CUOTA\nformato = numero\ndecimales = 2\n"
                                            "[grupo]\ncampo = SECCION\nlinea = Sección {SECCION}\n"
                                            "pie = Alumnos: {cuenta}\nsumar = CUOTA\n"
                                            "[totales]\npie = Total: {cuenta}\nsumar = CUOTA\n"))
    {
        datos.fields = {"SECCION", "NRO", "NOMBRE", "CUOTA"};
        for (int i = 0; i < filas; ++i)
            datos.append({QString("%1º A").arg(1 + i / 37), i + 1, QString("MUÑOZ, JOSÉ %1").arg(i), 10.5 * (i % 9)});
        formulas.insert("establecimiento", "ESCUELA Nº 5");
    }
    report::Document completo() const { return report::layOut(plantilla, formulas, datos, fecha); }
    std::unique_ptr<report::Layout> porPartes() const
    {
        return std::make_unique<report::Layout>(plantilla, formulas, datos, fecha);
    }

    report::Template plantilla;
    report::DataSet datos;
    report::Formulas formulas;
    QDate fecha{2026, 12, 13};
};

}  // namespace

// Laid out a few pages at a time, a long listing gives the pages of the whole layout, item by
// item; until its last page is laid out the foot does not yet say how many there are.
TEST(MaquetacionPorPartes, DaLasPaginasDeLaMaquetacionCompleta)
{
    const ListadoLargo listado(3000);
    const report::Document completo = listado.completo();
    const int total = completo.pageCount();
    ASSERT_GT(total, 20);
    const auto partes = listado.porPartes();
    partes->layOutPages(1);
    ASSERT_FALSE(partes->finished());
    ASSERT_GE(partes->pageCount(), 1);
    EXPECT_LT(partes->pageCount(), total);
    QStringList primera = partes->page(0).text;
    EXPECT_EQ(primera.last(), "Página 1 de …");
    primera.last() = completo.page(0).text.last();
    EXPECT_EQ(primera, completo.page(0).text);

    for (int paso = 1; !partes->finished(); paso += 4) {
        const int antes = partes->pageCount();
        partes->layOutPages(antes + paso);
        EXPECT_TRUE(partes->finished() || partes->pageCount() == antes + paso) << antes;
    }
    ASSERT_EQ(partes->pageCount(), total);
    for (int i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        esperarMismaPagina(partes->page(i), completo.page(i));
    }
    EXPECT_EQ(partes->page(total - 1).text.last(), QString("Página %1 de %1").arg(total));
    EXPECT_EQ(partes->document().toText(), completo.toText());
    EXPECT_EQ(partes->title(), "LISTADO POR SECCIÓN");
}

// The preview of a long listing is up with its first page drawn before the rest is laid out;
// the rest comes in turns of the event loop, and the page in sight is drawn again with the
// number of pages. End goes to the last page at once. Closing the window while pages are still
// to come leaves nothing behind that runs.
TEST(MaquetacionPorPartes, LaVistaPreviaMuestraLaPrimeraPaginaYMaquetaElRestoMientrasEstaAbierta)
{
    const ListadoLargo listado(3000);
    const int total = listado.completo().pageCount();
    const auto abrir = [&](std::unique_ptr<report::Layout> paginas) {
        auto vista = std::make_unique<report::ReportPreview>(std::move(paginas), "LISTADO");
        vista->show();
        return vista;
    };
    // The whole first page in sight, the page first as wide as the view as the window opens.
    const auto alejar = [](report::PageView& hojas) {
        hojas.grab();
        for (int i = 0; i < 3; ++i)
            hojas.zoomOut();
    };
    {
        const auto vista = abrir(listado.porPartes());
        report::PageView& hojas = vista->view();
        alejar(hojas);
        EXPECT_GE(hojas.pagesDrawn(), 1);
        EXPECT_FALSE(vista->layout().finished());
        EXPECT_LT(hojas.pageCount(), total);
        for (int vueltas = 0; !vista->layout().finished() && vueltas < 100000; ++vueltas)
            QCoreApplication::processEvents();
        ASSERT_TRUE(vista->layout().finished());
        EXPECT_EQ(hojas.pageCount(), total);
        EXPECT_EQ(hojas.currentPage(), 0);
        // Drawn again as the preview of the whole listing draws it: its foot says "de N" now.
        auto completo = listado.porPartes();
        completo->document();
        const auto otra = abrir(std::move(completo));
        alejar(otra->view());
        QCoreApplication::processEvents();
        EXPECT_TRUE(hojas.viewport()->grab().toImage() == otra->view().viewport()->grab().toImage());
    }
    {
        const auto vista = abrir(listado.porPartes());
        report::PageView& hojas = vista->view();
        hojas.grab();
        QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(&hojas, &fin);
        EXPECT_TRUE(vista->layout().finished());
        EXPECT_EQ(hojas.currentPage(), total - 1);
        const int antes = hojas.pagesDrawn();
        hojas.grab();
        EXPECT_GT(hojas.pagesDrawn(), antes);
    }
    {
        auto vista = abrir(listado.porPartes());
        QPointer<report::PageView> hojas = &vista->view();
        hojas->grab();
        ASSERT_FALSE(vista->layout().finished());
        clickButton(*vista, "closeButton");
        EXPECT_FALSE(vista->isVisible());
        vista.reset();
        EXPECT_TRUE(hojas.isNull());
        QCoreApplication::processEvents();
    }
}
