/*
 * Works through the window of an earlier year's sections: typing the year, switching between live
 * and dropped sections, reading the counts, printing, and going on to the students. `abrir`
 * prepares a driver and opens the window, so a test's steps run inside the callback and its final
 * checks run after the window has closed. The window starts on the working year, 2024, so the
 * tests type 2022 to reach the school's data. The typed year is also kept outside the window,
 * where retornarAnioHistorico() reads it.
 */
#include "EscuelaHistorica.h"

#include "core/ModuleMensajes.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using SeccionesHistorico = EscuelaHistorica;

QString caja(QWidget& v, const char* nombre)
{
    return findByName<QLineEdit>(v, nombre).text();
}

// The boxes named, their texts joined by "/".
QString cajas(QWidget& v, std::initializer_list<const char*> nombres)
{
    QStringList textos;
    for (const char* n : nombres)
        textos << caja(v, n);
    return textos.join('/');
}

// Keeps the order of the grid's rows, so comparing the result with a list checks the sorting as
// well as the contents.
QStringList secciones(QWidget& v, const char* grilla)
{
    auto& g = findByName<ui::DataGrid>(v, grilla);
    g.queryModel()->fetchAll();
    QStringList nombres;
    for (int fila = 0; fila < g.queryModel()->rowCount(); ++fila)
        nombres << g.queryModel()->value(fila, "ct_seccion").toString();
    return nombres;
}

// Selects the first row with that exact name. When there is none it records a failure and returns,
// leaving the selection as it was.
void elegirSeccion(QWidget& v, const char* grilla, const QString& nombre)
{
    auto& g = findByName<ui::DataGrid>(v, grilla);
    g.queryModel()->fetchAll();
    for (int fila = 0; fila < g.queryModel()->rowCount(); ++fila)
        if (g.queryModel()->value(fila, "ct_seccion").toString() == nombre)
            return g.setCurrentRow(fila);
    ADD_FAILURE() << "section " << nombre.toStdString() << " not listed";
}

// Sends key presses instead of setting the text, so the box goes through the same edits as with a
// user: "2022" passes through "2", "20" and "202". Selecting the old year first makes the first
// digit replace it.
void escribirAnio(QWidget& v, const QString& anio)
{
    auto& caja = findByName<QLineEdit>(v, "TX_ANIO_LECTIVO");
    caja.setFocus();
    caja.selectAll();
    QTest::keyClicks(&caja, anio);
}

bool habilitado(QWidget& v, const char* nombre)
{
    return findByName<QPushButton>(v, nombre).isEnabled();
}

// The driver is registered first because abrirSeccionesHistorico() returns only after the window
// closes; registered later, it would find no window to drive.
void abrir(EscuelaHistorica&, ScriptedDialogService& dialogos, const std::function<void(QDialog&)>& usar)
{
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    establecimientoActual().abrirSeccionesHistorico();
}

}  // namespace

TEST_F(SeccionesHistorico, AYearWithoutSectionsShowsNothingThenATypedYearShowsItsCounts)
{
    abrir(*this, dialogos, [&](QDialog& v) {
        // The working year has no sections.
        EXPECT_EQ(caja(v, "TX_ANIO_LECTIVO"), "2024");
        EXPECT_TRUE(secciones(v, "DBG_secciones").isEmpty());
        // Laid out as the current year's window: Mujeres before Varones, the section above the school.
        auto lugar = [&](const char* nombre) { return findByName<QWidget>(v, nombre).geometry(); };
        // Smaller x means further left and smaller y means higher up, so these three lines fix the
        // layout without depending on exact positions.
        EXPECT_LT(lugar("TX_CANT_MUJ_SECC").x(), lugar("TX_CANT_VAR_SECC").x());
        EXPECT_LT(lugar("TX_CANT_MUJ_ESTAB").x(), lugar("TX_CANT_VAR_ESTAB").x());
        EXPECT_LT(lugar("TX_CANT_TOT_SECC").y(), lugar("TX_CANT_TOT_ESTAB").y());
        // With no sections the boxes must show zeros, not stay blank.
        EXPECT_EQ(cajas(v, {"TX_CANT_TOT_ESTAB", "TX_CANT_VAR_ESTAB", "TX_CANT_MUJ_ESTAB", "TX_CANT_TOT_SECC",
                            "TX_CANT_VAR_SECC", "TX_CANT_MUJ_SECC", "TxtIndSec", "TxtTotalSec"}),
                  "0/0/0/0/0/0/0/0");
        for (const char* boton : {"BTN_VER_ALUMN", "BTN_IMPR_SECC", "BTN_IMPR_RESUM"})
            EXPECT_FALSE(habilitado(v, boton)) << boton;

        escribirAnio(v, "2022");
        EXPECT_EQ(retornarAnioHistorico(), 2022);
        EXPECT_EQ(secciones(v, "DBG_secciones"), (QStringList{"A", "C", "D", "P"}));
        // ALBA, BRUNO and GUSTAVO are open in live sections; ALBA is the girl.
        EXPECT_EQ(cajas(v, {"TX_CANT_TOT_ESTAB", "TX_CANT_VAR_ESTAB", "TX_CANT_MUJ_ESTAB"}), "3/2/1");
        // Four live sections are listed, C included although it has no students.
        EXPECT_EQ(cajas(v, {"TxtIndSec", "TxtTotalSec"}), "4/4");
        elegirSeccion(v, "DBG_secciones", "A");
        // Section A has four inscriptions, but CORA and DIEGO are withdrawn, which leaves ALBA and
        // BRUNO.
        EXPECT_EQ(cajas(v, {"TX_CANT_TOT_SECC", "TX_CANT_VAR_SECC", "TX_CANT_MUJ_SECC"}), "2/1/1");
        for (const char* boton : {"BTN_VER_ALUMN", "BTN_IMPR_SECC", "BTN_IMPR_RESUM"})
            EXPECT_TRUE(habilitado(v, boton)) << boton;

        // The dropped sections, with every inscription of the year in the school's boxes.
        findByName<QRadioButton>(v, "opt_bajas").click();
        EXPECT_FALSE(findByName<QWidget>(v, "frmActivas").isVisible());
        EXPECT_EQ(secciones(v, "DBG_seccionesBajas"), QStringList{"B"});
        // EVA is the one student of B, so the total and the girls are 1 and the boys 0.
        EXPECT_EQ(cajas(v, {"TX_CANT_TOT_SECCB", "TX_CANT_VAR_seccB", "TX_CANT_MUJ_seccB"}), "1/0/1");
        // Inscriptions 1 to 8 count here, withdrawn or not, four boys and four girls. FEDERICO,
        // number 9, has no section and stays out.
        EXPECT_EQ(cajas(v, {"TX_CANT_TOT_estabB", "TX_CANT_VAR_estabB", "TX_CANT_MUJ_EstabB"}), "8/4/4");
        EXPECT_EQ(caja(v, "TxtTotalSecB"), "1");

        // A year that the program cannot hold changes nothing.
        escribirAnio(v, "0");
        // Both the kept year and the list must survive the refused value; the list is still that
        // of the dropped sections.
        EXPECT_EQ(retornarAnioHistorico(), 2022);
        EXPECT_EQ(secciones(v, "DBG_seccionesBajas"), QStringList{"B"});
    });
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("; ").toStdString();
    // The year stays for the reports of earlier years after the window closes.
    EXPECT_EQ(retornarAnioHistorico(), 2022);
}

TEST_F(SeccionesHistorico, PrintsASectionOfTheYearShownAndOnlyWorkTablesChange)
{
    // Taken before both print attempts, so the comparison at the end covers the one that prints
    // nothing and the one that succeeds.
    const QStringList antes = tablasDeAlumnos();
    QString texto;
    bool deshabilitados = false;
    abrir(*this, dialogos, [&](QDialog& v) {
        escribirAnio(v, "2022");
        // A section without inscriptions prints nothing.
        elegirSeccion(v, "DBG_secciones", "C");
        dialogos.answer();
        clickButton(v, "BTN_IMPR_SECC");

        elegirSeccion(v, "DBG_secciones", "A");
        dialogos.driveModal([&](QDialog& vista) {
            texto = dynamic_cast<report::ReportPreview&>(vista).document().toText();
            // The state of the buttons has to be read while the preview is open, because they are
            // enabled again by the time the click returns.
            deshabilitados = !habilitado(v, "BTN_IMPR_SECC") && !habilitado(v, "BTN_IMPR_RESUM");
            return 0;
        });
        clickButton(v, "BTN_IMPR_SECC");
        EXPECT_TRUE(habilitado(v, "BTN_IMPR_SECC"));
        EXPECT_TRUE(habilitado(v, "BTN_IMPR_RESUM"));
    });
    EXPECT_EQ(dialogos.texts(), QStringList{"No hay Alumnos en la Sección"});
    EXPECT_TRUE(deshabilitados);
    // DIEGO and the total of 4 show that the printed list includes withdrawn students, unlike the
    // window's count of 2 for the same section.
    for (const char* esperado : {"Año lectivo: 2022", "Seccion:A", "Tipo de educación: EDUCACIÓN COMÚN", "ALBA", "DIEGO",
                                 "GÓMEZ", "JUAN", "Total de alumnos: 4"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // LÓPEZ is ALBA's second tutor; the one linked first, GÓMEZ JUAN, is the one printed.
    EXPECT_FALSE(texto.contains(QString::fromUtf8("LÓPEZ"))) << "one tutor per student";
    EXPECT_EQ(tablasDeAlumnos(), antes);
}

TEST_F(SeccionesHistorico, AFailedPrintSaysWhyAndGivesTheButtonsBack)
{
    // Without this table the print fails, while typing the year and choosing the section still
    // work.
    baseDatos().execute("DROP TABLE EDADALUMNO");
    abrir(*this, dialogos, [&](QDialog& v) {
        escribirAnio(v, "2022");
        elegirSeccion(v, "DBG_secciones", "A");
        dialogos.answer();
        clickButton(v, "BTN_IMPR_SECC");
        EXPECT_TRUE(habilitado(v, "BTN_IMPR_SECC"));
        EXPECT_TRUE(habilitado(v, "BTN_IMPR_RESUM"));
    });
    // Must stop the test if it fails, since the next line reads element 0.
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes().at(0).title, kTituloError);
    // The sections window is the only modal window recorded, so no preview was opened for the
    // failed print.
    EXPECT_EQ(dialogos.modals(), QStringList{"Form_SeccionesHistorico"});
}

// No section is chosen before printing: the synthesis is of the whole school.
TEST_F(SeccionesHistorico, PrintsTheSynthesisOfTheYearShownWithThoseWhoLeft)
{
    QString texto;
    abrir(*this, dialogos, [&](QDialog& v) {
        escribirAnio(v, "2022");
        dialogos.driveModal([&](QDialog& vista) {
            texto = dynamic_cast<report::ReportPreview&>(vista).document().toText();
            return 0;
        });
        clickButton(v, "BTN_IMPR_RESUM");
    });
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("; ").toStdString();
    EXPECT_TRUE(texto.contains("Año lectivo: 2022")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Bajas T")) << texto.toStdString();
    // The branch's totals are of the year shown: the live sections with students, 1, 4 and 5.
    EXPECT_TRUE(texto.contains("independientes 3")) << texto.toStdString();
}

TEST_F(SeccionesHistorico, OpensTheStudentsOfTheChosenSetAndTheKeyboardWorks)
{
    QStringList abiertas;
    abrir(*this, dialogos, [&](QDialog& v) {
        comprobarTeclado(v, "TX_ANIO_LECTIVO");
        escribirAnio(v, "2022");
        dialogos.driveModal([&](QDialog& alumnos) {
            // Notes which window opened and the year in its box, to show that the typed year
            // reaches the students' window.
            abiertas << alumnos.objectName() + ":" + caja(alumnos, "TX_ANIO_LECTIVO");
            return 0;
        });
        elegirSeccion(v, "DBG_secciones", "D");
        clickButton(v, "BTN_VER_ALUMN");
        // Back from the students, the lists are read again and D stays selected.
        EXPECT_EQ(findByName<ui::DataGrid>(v, "DBG_secciones").queryModel()->value(
                      findByName<ui::DataGrid>(v, "DBG_secciones").currentRow(), "ct_seccion"),
                  "D");
        findByName<QRadioButton>(v, "opt_bajas").click();
        // B is the only dropped section, so it needs no explicit selection. This click needs its
        // own driver, the earlier one having served the first window.
        dialogos.driveModal([&](QDialog& alumnos) {
            // Reads the text as a property, so the label's concrete class does not matter.
            abiertas << alumnos.findChild<QWidget*>("L_DESC_SECCION")->property("text").toString();
            return 0;
        });
        clickButton(v, "BTN_VER_ALUMN");
    });
    ASSERT_EQ(abiertas.size(), 2);
    EXPECT_EQ(abiertas.at(0), "Form_AlumnosHistorico:2022");
    EXPECT_TRUE(abiertas.at(1).contains(QString::fromUtf8("Sección: B"))) << abiertas.at(1).toStdString();
}
