/*
 * Builds the section synthesis of a school and checks it at three levels: the work tables, the
 * formulas set on the report control and the text of the printed PDF. CrearTabla_SintesisDeSeccion
 * fills the tables, ReporteSintesis chooses the branch's template and sets its totals, and
 * imprimirSintesisSeccion does the whole run up to the preview. The database, the current school
 * and the report control are shared, so the control has to be cleared between reports or old
 * formulas would mix with new ones.
 */
#include "EscuelasDePrueba.h"
#include "core/Mdb_TolkReportes.h"
#include "core/Reporte.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "establishment/SintesisSecciones.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportPreview.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

namespace {

using C = ClaseEstablecimiento;

Establecimiento& actual()
{
    return establecimientoActual();
}

// Answers only the first column of each row, which is why the queries below join their fields into
// one text.
QStringList filas(const QString& sql)
{
    QStringList out;
    for (db::Recordset r = baseDatos().openRecordset(sql); !r.eof(); r.moveNext())
        out << db::toText(r.value(0));
    return out;
}

// Everything the synthesis tables hold, to compare two builds.
QStringList tablasSintesis()
{
    // The fixed ordering lets two builds be compared as plain lists, whatever order the rows were
    // inserted in. The letters C, A and S tell in a failure message which table a row came from.
    return filas("SELECT 'C ' || ID_SECCION || ' ' || M || ' ' || F || ' ' || T FROM CombinacionSeccionSexo "
                 "ORDER BY ID_SECCION") +
           filas("SELECT 'A ' || ID_SECCION || ' ' || SEXO || ' ' || Cantidad FROM AlumnosXSeccion "
                 "ORDER BY ID_SECCION, SEXO") +
           filas("SELECT 'S ' || ID_SECCION || ' ' || CT_SECCION || ' ' || M || ' ' || F || ' ' || T || ' ' || "
                 "NIVEL_DESC2 || ' ' || ANIOS_ESTUDIO_DESC3 || ' ' || TURNOS_DESC4 || ' ' || TIPSEC_DESC5 "
                 "FROM Rpt_Secciones ORDER BY ID_SECCION");
}

// Lists the formulas in use, each with its index in front, and skips empty slots. A comparison of
// the full list therefore also catches a formula left over in another slot.
QStringList formulasDelControl()
{
    QStringList out;
    for (int i = 0; i < report::ReportControl::FormulaCount; ++i)
        if (!controlReporte().formula(i).isEmpty())
            out << QString::number(i) + " " + controlReporte().formula(i);
    return out;
}

// Needs the pdftotext program on the path. The -layout option keeps the cells of a table row on
// one text line, which the row patterns of the tests rely on; the final dash sends the text to
// standard output.
QString texto(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The kindergarten, with the program's templates in its program folder.
class Sintesis : public ConJardin {
protected:
    void SetUp() override
    {
        ConJardin::SetUp();
        programa.copiarPlantillas();
        // Done before the key is set, so the school is selected with the new name already in its
        // row. The accents and the º sign then have to survive into the PDF.
        baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET NOMBRE = 'JARDÍN Nº 1 DE LOS ÁLAMOS' "
                            "WHERE CLAVE = ?",
                            {jardin});
        actual().Clave(jardin);
    }
    void TearDown() override
    {
        // The control outlives the test, so its file name and formulas are cleared here before the
        // base fixture is taken down.
        limpiarReporte();
        ConJardin::TearDown();
    }

    // Runs `imprimir`, saving its preview as a PDF; answers the PDF's text and the formulas the
    // preview was shown with.
    QString imprimirPdf(const std::function<void()>& imprimir, QStringList* formulas = nullptr)
    {
        const QString pdf = programa.carpeta() + "vista.pdf";
        // A test may print twice to this same path. Without the removal, a run that saved nothing
        // would be judged by the PDF of the previous one.
        QFile::remove(pdf);
        ScriptedDialogService dialogos;
        // Queued beforehand, as the PDF button asks for a file name while the preview is open.
        dialogos.answerPath(pdf);
        // The callback runs while imprimir is blocked in the modal preview, so it has to press the
        // close button itself for imprimir to return.
        dialogos.driveModal([&](QDialog& d) {
            // Casting to a reference throws if the dialog is of another type, so no button is
            // pressed on the wrong window.
            auto& vista = dynamic_cast<report::ReportPreview&>(d);
            if (formulas)
                *formulas = formulasDelControl();
            clickButton(vista, "pdfButton");
            clickButton(vista, "closeButton");
            return int(vista.result());
        });
        imprimir();
        // Exactly one preview and no message box: a second dialog or an error shown to the user
        // fails every test that prints.
        EXPECT_EQ(dialogos.modals(), QStringList{"ReportPreview"});
        EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join(" | ").toStdString();
        return texto(pdf);
    }
};

}  // namespace

TEST_F(Sintesis, LasTablasDeTrabajoTienenLasSeccionesConAlumnosYSeRehacenIgualesCadaVez)
{
    actual().CrearTabla_SintesisDeSeccion();
    // Sections without open inscriptions, dropped ones and those of another year or school stay out.
    EXPECT_EQ(filas("SELECT 'S ' || ID_SECCION || ' ' || CT_SECCION || ' ' || M || ' ' || F || ' ' || T || ' ' || "
                    "NIVEL_DESC2 || ' ' || ANIOS_ESTUDIO_DESC3 || ' ' || TURNOS_DESC4 || ' ' || TIPSEC_DESC5 "
                    "FROM Rpt_Secciones ORDER BY ID_SECCION"),
              (QStringList{"S 1 ROJA 1 1 2 JARDÍN DE INFANTES SALA DE 3 AÑOS MAÑANA INDEPENDIENTE - SALA DE 3 AÑOS",
                           "S 3 VERDE 0 1 1 JARDÍN DE INFANTES SALA DE 4 AÑOS MAÑANA INTEGRADA",
                           "S 4 VERDE 1 0 1 JARDÍN DE INFANTES SALA DE 5 AÑOS MAÑANA INTEGRADA"}));
    // The second build must replace the rows of the first one; if it added to them, the lists
    // would differ.
    const QStringList primera = tablasSintesis();
    actual().CrearTabla_SintesisDeSeccion();
    EXPECT_EQ(tablasSintesis(), primera);
}

TEST_F(Sintesis, LosTotalesDelJardinCuentanUnaVezCadaGrupoConAlumnos)
{
    // The totals need no earlier call to CrearTabla_SintesisDeSeccion. The two VERDE sections, 3
    // and 4, form one group and count once in FTotalSeccionesMul, while ROJA gives the 1 of
    // FTotalSeccionesInd and of FPrimera.
    actual().ReporteSintesis();
    EXPECT_EQ(controlReporte().reportFileName(), "Sintesis_Inic.rpt");
    EXPECT_EQ(formulasDelControl(),
              (QStringList{"7 FTotalSeccionesInd='1'", "8 FTotalSeccionesMul='1'", "9 FLactantes='0'",
                           "10 FDeambulantes='0'", "11 FSaladedos='0'", "12 FPrimera='1'", "13 FSegunda='0'",
                           "14 FTercera='0'", "15 FMaternalMul='0'", "16 FJardinMul='1'"}));

    // Its only section with students a group of the maternal level.
    baseDatos().execute("UPDATE SECCIONES SET CT_NIVEL = 17 WHERE ID_MULTIPLE = 5");
    // Takes the students away from section 1, the only independent one counted, so that just group
    // 5 is left for the totals.
    baseDatos().execute("DELETE FROM INSCRIPCIONES WHERE ID_SECCION = 1");
    // Clears the first set of formulas, so the values read below can come only from the second
    // call.
    limpiarReporte();
    actual().ReporteSintesis();
    const QStringList formulas = formulasDelControl();
    EXPECT_TRUE(formulas.contains("7 FTotalSeccionesInd='0'"));
    EXPECT_TRUE(formulas.contains("15 FMaternalMul='1'"));
    EXPECT_TRUE(formulas.contains("16 FJardinMul='0'"));
}

// Section 1 keeps only closed inscriptions: it has no students this year.
TEST_F(Sintesis, UnaSeccionConSoloInscripcionesCerradasNoSeCuentaEnLosTotales)
{
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2024-06-30' WHERE ID_SECCION = 1");
    // The section and its inscriptions are still in the database; the closing date alone takes
    // ROJA out of both totals.
    actual().ReporteSintesis();
    const QStringList formulas = formulasDelControl();
    EXPECT_TRUE(formulas.contains("7 FTotalSeccionesInd='0'")) << formulas.join(" | ").toStdString();
    EXPECT_TRUE(formulas.contains("12 FPrimera='0'")) << formulas.join(" | ").toStdString();
}

TEST_F(Sintesis, CadaRamaTieneSuPlantillaYSusTotalesDeSintesis)
{
    // The formulas are compared as one text joined by bars, so a missing, extra or moved formula
    // fails the case.
    const struct {
        C clase;
        const char* plantilla;
        const char* formulas;
        const char* pie;  // a line of the totals, with its values
    } casos[] = {
        {C::EGB, "Sintesis_Egb.rpt", "7 FTotalSeccionesInd='1'|8 FTotalSeccionesMul='0'|9 FTotalPlanEspecial='0'",
         "independientes 1     múltiples 0"},
        {C::BS, "Sintesis_Esb.rpt", "7 FTotalSeccionesInd='1'|8 FTotalSeccionesMul='0'|9 FTotalPlanEspecial='0'",
         "plan especial): 0"},
        {C::EGBA, "Sintesis_Egba.rpt", "7 FTotalSeccionesInd='1'|8 FTotalSeccionesMul='0'", "agrupadas 0"},
        {C::CEC, "Sintesis_cec.rpt",
         "7 FTotalSeccionesInd='2'|8 FTotalSeccionesMul='0'|9 FPPrimario='2'|10 FPInferior='0'|11 FPMedio='0'|"
         "12 FPSuperior='0'|13 FPIntegradas='0'",
         "Primario: 2"},
        {C::AE, "Sintesis_artii.rpt", "7 FTotalSeccionesInd='1'|8 FTotalSeccionesMul='0'", "fusionados 0"},
        {C::Polimodal, "Sintesis_Poli.rpt", "7 FTotalSeccionesInd='1'|8 FTotalSeccionesMul='0'", "no fusionadas 1     fusionadas 0"},
        {C::AA, "Sintesis_arti.rpt", "7 FTotalSecciones='1'", "Secciones con alumnos: 1"},
        {C::CENS, "Sintesis_cens.rpt", "7 FTotalSeccionesInd='1'", "Secciones con alumnos: 1"},
        {C::FP, "Sintesis_form.rpt", "7 FTotalSeccionesInd='1'", "Cursos con alumnos: 1"},
        {C::FC, "rpt_secciones_fisica.rpt", "", ""},
    };
    for (const auto& c : casos) {
        const std::string donde = nombreClase(c.clase).toStdString();
        auto e = crearEstablecimiento(c.clase);
        e->Clave(claveDe(c.clase));
        asignarEstablecimientoActual(std::move(e));
        // One section with a student, of level 41 and cycle 0 (what the CEC counts as primary; the
        // kindergarten's fixture gives the CEC one more).
        const int id = 50 + int(c.clase);
        // The id is derived from the class because all the cases share one database and earlier
        // sections stay in it. It also serves as inscription id and document, which keeps those
        // distinct too.
        agregarSeccion({id, claveDe(c.clase), 2024, 1, 41, 1, "NORTE"});
        agregarInscripto(id, claveDe(c.clase), id, QString::number(id), "F", "ALUMNA");
        actual().ReporteSintesis();
        EXPECT_EQ(controlReporte().reportFileName(), c.plantilla) << donde;
        EXPECT_EQ(formulasDelControl().join('|'), c.formulas) << donde;
        // This branch sets no formulas and has no totals line to look for, so only its template
        // name is checked.
        if (c.clase != C::FC) {
            // The template reads the tables and shows the totals.
            actual().CrearTabla_SintesisDeSeccion();
            // The formulas set by ReporteSintesis are still in the control, and the template is
            // rendered with them to text without opening a preview.
            report::ReportControl& control = controlReporte();
            control.setDataSource(&baseDatos());
            control.setReportFileName(rutaPlantillaReporte(QString(), c.plantilla));
            QString texto;
            // Zero means the template was rendered; otherwise lastErrorText gives the cause.
            EXPECT_EQ(control.renderText(texto), 0) << donde << " " << control.lastErrorText().toStdString();
            EXPECT_TRUE(texto.contains("NORTE")) << donde << "\n" << texto.toStdString();
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.pie))) << donde << "\n" << texto.toStdString();
            // Detaches the database from the shared control, so the next case starts without a
            // data source.
            control.setDataSource(nullptr);
        }
        // Has to come after the rendering, which needs the formulas. Without it the slots 9 to 13
        // that CEC fills would still appear in the list of the next branch, which sets only 7 and
        // 8.
        limpiarReporte();
    }
}

TEST_F(Sintesis, LaSintesisSeImprimeConSusFilasYTotales)
{
    QStringList formulas;
    // No table is built beforehand, so imprimirSintesisSeccion has to do that itself.
    const QString pdf = imprimirPdf(imprimirSintesisSeccion, &formulas);
    EXPECT_TRUE(formulas.contains("0 FClave='" + jardin + "'"));
    EXPECT_TRUE(formulas.contains("3 FNombre='JARDÍN Nº 1 DE LOS ÁLAMOS'"));
    EXPECT_TRUE(formulas.contains("5 FAnioLectivo='2024'"));
    for (const char* esperado :
         {"SÍNTESIS DE SECCIONES", "JARDÍN Nº 1 DE LOS ÁLAMOS", "Año lectivo: 2024", "ROJA", "VERDE",
          "Secciones con alumnos: no integradas 1", "integradas 1",
          "Jardín: primera sección 1", "integradas 1"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pdf.toStdString();
    // AZUL and AMARILLA are not among the sections of the work tables, so their names must not
    // reach the paper.
    EXPECT_FALSE(pdf.contains("AZUL"));
    EXPECT_FALSE(pdf.contains("AMARILLA"));
    // Boys, girls and total of each section and of the school.
    EXPECT_TRUE(pdf.contains(QRegularExpression(R"(ROJA.*\b1\s+1\s+2\b)"))) << pdf.toStdString();
    // The sum of the three rows: 1 1 2 for ROJA, 0 1 1 and 1 0 1 for the two VERDE, which makes 2
    // 2 4.
    EXPECT_TRUE(pdf.contains(QRegularExpression(R"(Totales\s+2\s+2\s+4\b)"))) << pdf.toStdString();

    // Twice in a row: the same tables.
    const QStringList tablas = tablasSintesis();
    imprimirPdf(imprimirSintesisSeccion);
    EXPECT_EQ(tablasSintesis(), tablas);
}

TEST_F(Sintesis, UnaConstruccionQueFallaNoImprimeYDiceElMotivo)
{
    // A good build comes first, so that there are old rows which the failed one has to remove.
    actual().CrearTabla_SintesisDeSeccion();
    // The build looks this query up by name, so deleting its row makes it fail, and the error text
    // must carry that name.
    baseDatos().execute("DELETE FROM sys_consultas WHERE nombre = 'Rpt_Sintesis_TotalF'");
    ScriptedDialogService dialogos;  // no preview is expected
    try {
        imprimirSintesisSeccion();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains("Rpt_Sintesis_TotalF")) << e.text().toStdString();
    }
    // The error reaches the caller as an exception and is not also shown in a box; no preview is
    // opened either.
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    EXPECT_TRUE(dialogos.modals().isEmpty());
    // What an earlier build left is not printed next as if it were this one.
    EXPECT_EQ(contarRegistros("Rpt_Secciones"), 0);
    // A failed build also leaves the control without file name or formulas, so a later print
    // cannot pick up half a report.
    EXPECT_EQ(controlReporte().reportFileName(), "");
    EXPECT_TRUE(formulasDelControl().isEmpty());
}

TEST_F(Sintesis, ElReporteDeLaSeccionListaSusAlumnosConLaDescripcionDeLaSeccion)
{
    // Everything is prepared before imprimirReporte opens the preview: the tables, the students of
    // section 1, the school's formulas and the section's description.
    const QString pdf = imprimirPdf([&] {
        actual().CrearTabla_SintesisDeSeccion();
        imprimirAlumnosSeccion(1, jardin, actual().ConsultaAlumnosSeccion());
        asignarFormulasEstablecimiento(
            {jardin, actual().Nombre(), actual().distrito(), actual().localidad(), actual().numero(), actual().Rama()});
        // Slot 7 holds a total in the synthesis and the description here; what an index means
        // depends on the template in use.
        controlReporte().setFormula(7, "FCaracteristicasSeccion='Sección:ROJA - Turno:MAÑANA'");
        actual().ReporteSeccion();
        imprimirReporte(QString());
    });
    for (const char* esperado : {"ALUMNOS DE LA SECCIÓN", "JARDÍN Nº 1 DE LOS ÁLAMOS", "Sección:ROJA - Turno:MAÑANA",
                                 "GARCÍA", "LÓPEZ", "10/03/2019", "Total de alumnos: 2"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pdf.toStdString();
    // PÉREZ is not listed and the total is 2, so the report shows just GARCÍA and LÓPEZ.
    EXPECT_FALSE(pdf.contains("PÉREZ"));
    EXPECT_FALSE(pdf.contains("SOSA"));
}

TEST_F(Sintesis, LaSintesisDeUnAnioAnteriorCuentaAparteLosQueSeFueron)
{
    // PÉREZ left section 1 with a drop date; LÓPEZ's inscription ended without one.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_BAJA = '2024-06-30' WHERE ID_INSCRIPCION = 3");
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2024-12-20' WHERE ID_INSCRIPCION = 2");
    // Uses the historical query in place of the current one. LÓPEZ stays in the first three
    // figures of section 1, 1 1 2, although the inscription is closed, because it has no drop
    // date. PÉREZ has one and is counted only in the second three, 0 1 1.
    crearTablasSintesis(jardin, 2024, "Rpt_Sintesis_Seccion_historico", true);
    EXPECT_EQ(filas("SELECT ID_SECCION || ': ' || M || ' ' || F || ' ' || T || ' / ' || BM || ' ' || BF || ' ' || BT "
                    "FROM Rpt_Secciones ORDER BY ID_SECCION"),
              (QStringList{"1: 1 1 2 / 0 1 1", "3: 0 1 1 / 0 0 0", "4: 1 0 1 / 0 0 0"}));
}
