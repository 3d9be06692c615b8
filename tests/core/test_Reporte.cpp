/*
 * Checks printing through the one shared report control: a caller sets the template name, formulas
 * and selection, then imprimirReporte finds the template, shows a preview or an error box, and
 * leaves the control empty. The tests verify that emptying after success and after both kinds of
 * failure, since settings left behind would leak into the next report. Previews are read by a
 * callback while they are open.
 */
#include "core/ModuleMensajes.h"
#include "core/Reporte.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportPreview.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Creates the parent folder first, as opening a file for writing does not. A failed ASSERT_TRUE
// leaves only this helper, so the calling test continues.
void escribir(const QString& ruta, const QString& texto)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

void esperarControlLimpio()
{
    const report::ReportControl& control = controlReporte();
    for (int i = 0; i < report::ReportControl::FormulaCount; ++i)
        EXPECT_EQ(control.formula(i), "") << "fórmula " << i;
    EXPECT_EQ(control.selectionFormula(), "");
    EXPECT_EQ(control.reportFileName(), "");
    EXPECT_EQ(control.windowTitle(), "");
}

// What a preview window showed.
struct Vista {
    QString titulo;
    QString texto;
    bool punteroNormal = false;
};

// The returned callback keeps a reference to `vista`, which must therefore live until
// imprimirReporte has returned.
ScriptedDialogService::ModalDriver mirar(Vista& vista)
{
    return [&vista](QDialog& d) {
        auto& preview = dynamic_cast<report::ReportPreview&>(d);
        vista.titulo = preview.windowTitle();
        vista.texto = preview.document().toText();
        // Read while the preview is open: either no override pointer is set or it is an arrow, so
        // a wait pointer from preparing the report would be noticed.
        vista.punteroNormal = QGuiApplication::overrideCursor() == nullptr ||
                              QGuiApplication::overrideCursor()->shape() == Qt::ArrowCursor;
        return 0;
    };
}

// A program folder whose database holds a small work table, with the template folders
// written in other cases than the program names them.
class ImprimirReporte : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.crearBase("CREATE TABLE RptLISTA (NRO LONG, NOMBRE TEXT(50));"
                           "INSERT INTO RptLISTA VALUES (1, 'UNO'), (2, 'DOS');");
        programa.conectar();
        // {establecimiento} is filled from the formula of that name. Both templates share this
        // body and differ only in their title, which tells which folder was used.
        const QString cuerpo = "[encabezado]\nlinea = Escuela: {establecimiento}\n"
                               "[datos]\ntabla = RptLISTA\norden = NRO\n[columna]\ncampo = NOMBRE\n";
        escribir(programa.carpeta() + "RPTS/listado.rpt", "[titulo]\nlinea = DESDE RPTS\n" + cuerpo);
        escribir(programa.carpeta() + "vazizoz/Listado.RPT", "[titulo]\nlinea = DESDE VAZIZOZ\n" + cuerpo);
    }
    // The control outlives each test, so it is emptied even when a test stops halfway.
    void TearDown() override { limpiarReporte(); }

    ProgramaTemporal programa;
};

}  // namespace

TEST_F(ImprimirReporte, LaCarpetaVaciaEsRptsYOtraCarpetaSeIndicaConSuBarra)
{
    struct Caso {
        QString carpeta;
        QString ruta;
        QString titulo;
    };
    // An empty folder means RPTS; another folder is given with its closing slash, either way
    // round. The expected paths carry the case found on disk, not the case asked for.
    const Caso casos[] = {
        {"", "RPTS/listado.rpt", "DESDE RPTS"},
        {"VAZIzoZ\\", "vazizoz/Listado.RPT", "DESDE VAZIZOZ"},
        {"VAZIzoZ/", "vazizoz/Listado.RPT", "DESDE VAZIZOZ"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(rutaPlantillaReporte(c.carpeta, "LISTADO.rpt"), programa.carpeta() + c.ruta);

        ScriptedDialogService dialogos;
        Vista vista;
        dialogos.driveModal(mirar(vista));
        // Set again on each pass, because the previous print emptied the control.
        controlReporte().setReportFileName("listado.rpt");
        controlReporte().setFormula(0, "establecimiento = 'ESCUELA Nº 5'");
        // Keeps only row 2, so the preview must show DOS and not UNO.
        controlReporte().setSelectionFormula("{RptLISTA.NRO} = 2");
        imprimirReporte(c.carpeta);

        EXPECT_EQ(dialogos.modals(), QStringList{"ReportPreview"});
        EXPECT_EQ(vista.titulo, c.titulo);
        EXPECT_TRUE(vista.texto.contains("Escuela: ESCUELA Nº 5\n")) << vista.texto.toStdString();
        EXPECT_TRUE(vista.texto.contains("DOS") && !vista.texto.contains("UNO")) << vista.texto.toStdString();
        EXPECT_TRUE(vista.punteroNormal);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        esperarControlLimpio();
    }
}

TEST_F(ImprimirReporte, UnaPlantillaQueFaltaMuestraElErrorYLaSiguienteEmpiezaSinFormulas)
{
    ScriptedDialogService dialogos;
    dialogos.answer(ui::MessageResult::Ok);
    report::ReportControl& control = controlReporte();
    control.setReportFileName("no_esta.rpt");
    control.setFormula(0, "establecimiento = 'ESCUELA Nº 5'");
    // Slot 20 as well as slot 0, so that emptying only the first formulas would be caught.
    control.setFormula(20, "anioLectivo = 2026");
    control.setSelectionFormula("{RptLISTA.NRO} = 1");
    control.setWindowTitle("Listado");
    imprimirReporte("");

    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloError);
    EXPECT_EQ(dialogos.boxes()[0].text, "Error: 20507 de crystalreport.No se encuentra la plantilla del reporte \"" +
                                            programa.carpeta() + "RPTS/no_esta.rpt\". ");
    EXPECT_TRUE(dialogos.modals().isEmpty());
    esperarControlLimpio();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The second print sets nothing but the template: "Escuela:" with nothing after it shows that
    // the old formula is gone, and both rows show that the selection is gone too.
    Vista vista;
    dialogos.driveModal(mirar(vista));
    control.setReportFileName("listado.rpt");
    imprimirReporte("");
    EXPECT_TRUE(vista.texto.contains("Escuela:\n")) << vista.texto.toStdString();
    EXPECT_TRUE(vista.texto.contains("UNO") && vista.texto.contains("DOS")) << vista.texto.toStdString();
}

TEST(ReporteSinBase, UnErrorDeEjecucionSeMuestraConElTituloReporteYElControlQuedaLimpio)
{
    ProgramaTemporal programa;  // no database open
    ScriptedDialogService dialogos;
    dialogos.answer(ui::MessageResult::Ok);
    controlReporte().setReportFileName("listado.rpt");
    controlReporte().setFormula(3, "FNombre='ESCUELA'");
    imprimirReporte("");

    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Critical);
    // Errors from running the report use this title instead of kTituloError, and their text is the
    // number, a colon and the message.
    EXPECT_EQ(dialogos.boxes()[0].title, "Reporte");
    EXPECT_EQ(dialogos.boxes()[0].text, QString("3219: ") + db::kDatabaseNotOpen);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    esperarControlLimpio();
}

TEST(ControlReporte, ElServicioEsElMismoTodaLaCorridaAunqueSeCierreLaVentanaQueLoEntrego)
{
    auto deLaPrimeraVentana = std::make_shared<report::ReportControl>();
    asignarControlReporte(deLaPrimeraVentana);
    // Only the address is noted, since an earlier test may already have fixed which control is the
    // service.
    report::ReportControl* servicio = &controlReporte();
    // Drops the test's own reference, as a closing window would; the control must be kept alive
    // elsewhere for the pointer to stay usable.
    deLaPrimeraVentana.reset();

    auto deLaSegundaVentana = std::make_shared<report::ReportControl>();
    asignarControlReporte(deLaSegundaVentana);
    // A later assignment must not replace the service, or settings made through the earlier
    // control would be lost.
    EXPECT_EQ(&controlReporte(), servicio);
    EXPECT_NE(&controlReporte(), deLaSegundaVentana.get());
    controlReporte().setFormula(0, "anioLectivo = 2026");
    EXPECT_EQ(servicio->formula(0), "anioLectivo = 2026");
    limpiarReporte();
}
