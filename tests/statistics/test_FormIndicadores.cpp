/*
 * Drives the indicators window as a user would: generate, then view the report. The tests read the
 * outcome from the window's labels and buttons, from the INDICADORES table and from the formulas
 * handed to the shared report control. Dialogs are scripted, so each answer or modal handler has
 * to be queued before the click that opens the dialog. The cases cover a year without students, a
 * full run up to the rendered report, and a run that fails near its end.
 */
#include "EscuelaIndicadores.h"

#include "core/Reporte.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoEGB.h"
#include "platform/report/ReportControl.h"
#include "statistics/FormIndicadores.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using C = ClaseEstablecimiento;

// An EGB school whose comment is given by the test.
class EGBConComentario : public EstablecimientoEGB {
public:
    explicit EGBConComentario(QString comentario) : comentario_(std::move(comentario)) {}
    // The real computation still runs, because the report needs the lines it writes; only the
    // comment it returns is replaced.
    QString indicadores(const QString& clave, short anio) override
    {
        EstablecimientoEGB::indicadores(clave, anio);
        return comentario_;
    }

private:
    QString comentario_;
};

// Every test starts with an EGB school that has one section in shift "T" and no students; a test
// that needs a student adds one itself.
class VentanaIndicadores : public EscuelaIndicadores {
protected:
    void SetUp() override
    {
        // The apostrophe in the name is deliberate test data: formulas wrap their text in single
        // quotes, and the name must come through them unchanged.
        entrar(C::EGB, "PP", "ESCUELA D'ANGELO");
        seccion({1, 2024, 1, "T"});
    }
    void TearDown() override
    {
        // The report control outlives the window and the test, so its formulas are cleared before
        // the base class lets go of the school.
        limpiarReporte();
        EscuelaIndicadores::TearDown();
    }

    // Presses "Visualizar" and answers the numbered formulas and the text of the report shown.
    QStringList visualizar(FormIndicadores& w, QString& texto)
    {
        QStringList formulas;
        // The handler is only registered here. It runs inside the click below, while the preview
        // is open, so formulas and texto are filled by the time the click returns.
        dialogos.driveModal([&](QDialog& d) {
            report::ReportControl& control = controlReporte();
            // Empty slots are skipped but the slot number is kept in the text, so a formula set in
            // the wrong position is noticed.
            for (int i = 0; i < report::ReportControl::FormulaCount; ++i)
                if (!control.formula(i).isEmpty())
                    formulas << QString::number(i) + " " + control.formula(i);
            // The test renders the report itself, so it supplies the database and turns the report
            // name into the path of its template. The source is detached afterwards so the control
            // keeps no pointer to the database.
            control.setDataSource(&baseDatos());
            control.setReportFileName(rutaPlantillaReporte(QString(), control.reportFileName()));
            EXPECT_EQ(control.renderText(texto), 0) << control.lastErrorText().toStdString();
            control.setDataSource(nullptr);
            // Rejecting ends the modal loop; without it the click would not return.
            d.reject();
            return 0;
        });
        clickButton(w, "btn_Imprimir");
        EXPECT_EQ(dialogos.modals(), QStringList{"ReportPreview"});
        return formulas;
    }
};

}  // namespace

// The school has a section but nobody enrolled. Pressing the button must give one message and put
// the window back: no progress text, no wait cursor and no report offered.
TEST_F(VentanaIndicadores, SinInscriptosNoCalculaNada)
{
    FormIndicadores w;
    w.show();
    comprobarTeclado(w, "btn_genarar");
    EXPECT_EQ(w.TX_ANIO_LECTIVO->text(), "2024");
    // The text is built from the working year and the one before it: for 2024 it asks for 2023 to
    // be finished.
    EXPECT_EQ(w.L_MENSAJE->text(),
              "   Recuerde que para generar los indicadores para el año lectivo 2024 debe:\r\n"
              "     _ haber alumnos inscriptos en el año lectivo 2024\r\n"
              "     _ haber finalizado el año lectivo 2023 (todos los alumnos deben tener su condición de "
              "finalización en el año lectivo)\r\n" +
                  QString(39, ' ') +
                  "\r\n   Pulse 'Generar' para iniciar el proceso de cálculo de indicadores.\r\n"
                  "   Cuando el mismo finalice pulse 'Visualizar' para acceder al reporte");
    EXPECT_FALSE(w.btn_Imprimir->isEnabled());
    dialogos.answer();
    clickButton(w, "btn_genarar");
    EXPECT_EQ(dialogos.texts(), QStringList{"En el año lectivo actual no hay alumnos inscriptos."});
    EXPECT_FALSE(w.btn_Imprimir->isEnabled());
    EXPECT_FALSE(w.TextProceso->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A comment of 139 characters prints 138 in the first formula and one in the second; the
// school's name prints as it is.
TEST_F(VentanaIndicadores, GeneraYMuestraElReporteConElComentario)
{
    // One student is enough for the generation to go ahead instead of stopping at the message
    // about having nobody enrolled.
    inscribir({1, 2024, 1});
    auto egb = std::make_unique<EGBConComentario>(QString(138, 'a') + "Z");
    egb->Clave(clave);
    // This replaces the school set up by entrar, and takes place before the window is created. The
    // key is given to the new object first, since the expected formulas include it.
    asignarEstablecimientoActual(std::move(egb));
    FormIndicadores w;
    w.show();
    clickButton(w, "btn_genarar");
    // No answer was queued: a successful run shows no box, and if one appears its text is printed
    // with the failure.
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('|').toStdString();
    EXPECT_EQ(w.TextProceso->text(), "Fin del Proceso.");
    EXPECT_EQ(w.L_MENSAJE->text(), "\r\n   Presione 'Visualizar' para acceder al reporte");
    EXPECT_TRUE(w.btn_Imprimir->isEnabled());
    EXPECT_TRUE(w.btn_cerrar->isEnabled());

    QString texto;
    const QStringList formulas = visualizar(w, texto);
    // The comment is split at 138 characters: 139 go in, slot 7 gets the 138 letters "a" and slot
    // 8 the remaining "Z". The apostrophe in slot 3 is neither doubled nor removed.
    EXPECT_EQ(formulas, (QStringList{"0 FClave='1001PP0001'", "1 FDistrito='" + establecimientoActual().distrito() + "'",
                                     "2 FLocalidad='" + establecimientoActual().localidad() + "'",
                                     "3 FNombre='ESCUELA D'ANGELO'", "4 FNumero='0001'", "5 FAnioLectivo='2024'",
                                     "6 FTipoOrganizacion='" + establecimientoActual().Rama() + "'",
                                     "7 FComentario='" + QString(138, 'a') + "'", "8 FComentario2='Z'"}));
    // These texts show that the template was really rendered with data. Each is looked for
    // separately, and the number is written with a decimal comma.
    for (const char* esperado : {"INDICADORES", "ESCUELA D'ANGELO",
                                 "Porcentaje de alumnos en turno tarde por cada 100 alumnos en turno mañana", "100,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// A failure in the last computation: its error is shown, the earlier lines stay, no work table
// is left, and the window comes back as it was.
TEST_F(VentanaIndicadores, UnErrorDejaLosIndicadoresAnteriores)
{
    inscribir({1, 2024, 1});
    FormIndicadores w;
    w.show();
    clickButton(w, "btn_genarar");
    // The first run must succeed and leave lines; otherwise the comparison after the failure would
    // hold trivially between two empty lists.
    const QStringList antes = lineas();
    ASSERT_FALSE(antes.isEmpty());
    ASSERT_TRUE(w.btn_Imprimir->isEnabled());

    // The trigger lets other lines in and aborts only the one whose text matches. By then the
    // second run has already done part of its work, which has to be undone for the old lines to
    // survive.
    baseDatos().execute("CREATE TRIGGER falla BEFORE INSERT ON INDICADORES WHEN NEW.indicador LIKE "
                        "'%no contesta sobre la cantidad de libros%' BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END");
    dialogos.answer();
    clickButton(w, "btn_genarar");
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_TRUE(dialogos.texts().first().contains("falla de prueba")) << dialogos.texts().first().toStdString();
    // Equality covers both directions: nothing from the first run is lost and nothing from the
    // broken second run remains.
    EXPECT_EQ(lineas(), antes);
    EXPECT_TRUE(tablasInd().isEmpty()) << tablasInd().join(' ').toStdString();
    // The report stays available because the lines of the first run are still valid.
    EXPECT_TRUE(w.btn_Imprimir->isEnabled());
    EXPECT_TRUE(w.btn_genarar->isEnabled());
    EXPECT_TRUE(w.btn_cerrar->isEnabled());
    EXPECT_FALSE(w.TextProceso->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
