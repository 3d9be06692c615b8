/*
 * Tests the window that counts students by age in each section and offers the result as a report.
 * A generation fills the table VAZIzoz_EGB, which the tests query directly, and the preview is
 * checked through the report name and formulas left on the shared control. One test follows a
 * normal run until the window closes, the other makes a second generation fail over the results of
 * the first.
 */
#include "EscuelaIndicadores.h"

#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "platform/report/ReportControl.h"
#include "statistics/FormReporte.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using C = ClaseEstablecimiento;

// The base situation is one section with one student, so every total expected from a first
// generation is 1.
class VentanaEdades : public EscuelaIndicadores {
protected:
    void SetUp() override
    {
        entrar(C::EGB, "PP", "ESCUELA D'ANGELO");
        seccion({1, 2024, 1, "T"});
        inscribir({1, 2024, 1});
    }
    void TearDown() override
    {
        limpiarReporte();
        EscuelaIndicadores::TearDown();
    }
    // SUM over an empty table is null, which reads as 0, so a wiped table cannot be mistaken for
    // the expected 1.
    static int alumnosEGB()
    {
        return baseDatos().scalar("SELECT SUM(totalAlumnos) FROM VAZIzoz_EGB").toInt();
    }
};

TEST_F(VentanaEdades, GeneraUnaVezYMuestraElReporteDeLaRama)
{
    FormReporte w;
    w.show();
    comprobarTeclado(w, "btn_genarar");
    EXPECT_EQ(w.windowTitle(), tituloPrograma());
    EXPECT_EQ(w.TX_ANIO_LECTIVO->text(), "2024");
    EXPECT_EQ(w.L_MENSAJE->text(),
              "Pulse 'Generar' para iniciar el proceso de cálculo de alumnos por edad de cada Sección y los "
              "repitientes.\r\nCuando el mismo finalice pulse 'Visualizar' para acceder al reporte");
    EXPECT_FALSE(w.btn_Imprimir->isEnabled());

    clickButton(w, "btn_genarar");
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('|').toStdString();
    EXPECT_EQ(w.TextProceso->text(), "Fin Proceso...");
    // Unlike Visualizar, which becomes available, Generar is switched off after a success: a
    // window generates once.
    EXPECT_FALSE(w.btn_genarar->isEnabled());
    EXPECT_TRUE(w.btn_Imprimir->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The fixture's student was born on 2012-02-10 and so turns 12 in 2024, which puts him in the
    // column for that age.
    EXPECT_EQ(baseDatos().scalar("SELECT total12 FROM VAZIzoz_EGB").toInt(), 1);

    QString texto;
    // The checks run while the preview is open, inside the click below. The template must be the
    // one for the EGB branch, and the year goes in as a bare number while the name is quoted.
    dialogos.driveModal([&](QDialog& d) {
        report::ReportControl& control = controlReporte();
        EXPECT_TRUE(control.reportFileName().endsWith("/VAZIzoZ/vazizoz_egb.rpt")) << control.reportFileName().toStdString();
        EXPECT_EQ(control.formula(0), "establecimiento = 'ESCUELA D'ANGELO'");
        EXPECT_EQ(control.formula(1), "anioLectivo = 2024");
        d.reject();
        return 0;
    });
    clickButton(w, "btn_Imprimir");
    EXPECT_EQ(dialogos.modals(), QStringList{"ReportPreview"});

    // Closing the window clears what it left on the report control.
    controlReporte().setFormula(2, "refe = 'x'");
    clickButton(w, "btn_cerrar");
    for (int i = 0; i <= 2; ++i)
        EXPECT_TRUE(controlReporte().formula(i).isEmpty()) << i;
}

// A generation that fails is shown, keeps the tables of the previous one and offers no report.
TEST_F(VentanaEdades, UnaGeneracionFallidaNoHabilitaVisualizar)
{
    {
        // This window completes a good generation and is gone at the end of the block. A second
        // one is needed below because the button is disabled after a success.
        FormReporte w;
        clickButton(w, "btn_genarar");
    }
    ASSERT_EQ(alumnosEGB(), 1);
    // With a second student enrolled, a completed generation would total 2. Finding 1 at the end
    // therefore proves that the old table was kept.
    inscribir({2, 2024, 1});
    // The trigger fires after the row is inserted, so the failure comes once the generation has
    // begun to write, and that work must be rolled back.
    baseDatos().execute("CREATE TRIGGER falla AFTER INSERT ON VAZIzoz_EGB BEGIN SELECT RAISE(ABORT, 'falla de "
                        "prueba'); END");
    FormReporte w;
    w.show();
    dialogos.answer();
    clickButton(w, "btn_genarar");
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].contains("falla de prueba")) << dialogos.texts()[0].toStdString();
    // Generar stays enabled so the user can try again, while Visualizar stays off even though the
    // earlier results are still in the table.
    EXPECT_TRUE(w.btn_genarar->isEnabled());
    EXPECT_FALSE(w.btn_Imprimir->isEnabled());
    EXPECT_FALSE(w.TextProceso->isVisible());
    EXPECT_EQ(alumnosEGB(), 1);
}

}  // namespace
