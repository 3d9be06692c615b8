/*
 * Opens the window that lists a section's students in an earlier year and checks its counts, its
 * buttons, and the windows and report reached from it. Each test first sets the year to 2022, then
 * opens the window through establecimientoActual() inside conVentana and works on its widgets by
 * name. A window or message that a click will bring up is prepared on dialogos before the click,
 * because the click does not return until that window closes. Texts collected inside those
 * callbacks go into locals of the test, which are compared once the windows are gone.
 */
#include "EscuelaHistorica.h"

#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresAlumnos.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using AlumnosHistorico = EscuelaHistorica;

// Joins the texts in the order the names are given, so an expected "4/2/2" means total/boys/girls
// only because the callers pass the boxes in that order.
QString cajas(QWidget& v, std::initializer_list<const char*> nombres)
{
    QStringList textos;
    for (const char* n : nombres)
        textos << findByName<QLineEdit>(v, n).text();
    return textos.join('/');
}

// Selects the first row whose surname matches exactly. A surname that is not there records a
// failure without stopping the test, so the steps that follow act on whatever row was already
// selected.
void elegirAlumno(QWidget& v, const QString& apellido)
{
    auto& g = findByName<ui::DataGrid>(v, "DBG_ALUMNOS");
    // Loads all the rows before rowCount() bounds the search; otherwise a student further down
    // than the rows already loaded could be reported as not listed.
    g.queryModel()->fetchAll();
    for (int fila = 0; fila < g.queryModel()->rowCount(); ++fila)
        if (g.queryModel()->value(fila, "APELLIDOS").toString() == apellido)
            return g.setCurrentRow(fila);
    ADD_FAILURE() << apellido.toStdString() << " not listed";
}

}  // namespace

// In both cases the start equals the withdrawals plus the end: 4 = 2 + 2 for section 1, and 2 = 2
// + 0 for section 5.
TEST_F(AlumnosHistorico, CountsTheStartTheWithdrawalsAndTheEndBySex)
{
    asignarAnioHistorico(2022);
    struct Caso {
        int seccion;
        const char* inicial;  // total/boys/girls
        const char* bajas;
        const char* final;
    };
    // Section 1: two open and two withdrawn; section 5: every inscription withdrawn.
    const Caso casos[] = {{1, "4/2/2", "2/1/1", "2/1/1"}, {5, "2/1/1", "2/1/1", "0/0/0"}};
    for (const Caso& c : casos) {
        conVentana([&] { establecimientoActual().abrirAlumnosHistorico(c.seccion, false); },
                   [&](QDialog& v) {
                       EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), QString::fromUtf8("ALUMNOS DE LA SECCIÓN"));
                       // The section number is added to the message because the same expectations
                       // run for two sections.
                       EXPECT_EQ(cajas(v, {"TX_CANT_TOT", "TX_CANT_VAR", "TX_CANT_MUJ"}), c.inicial) << c.seccion;
                       EXPECT_EQ(cajas(v, {"TX_CANT_TOT_seccB", "TX_CANT_VAR_seccB", "TX_CANT_MUJ_seccB"}), c.bajas)
                           << c.seccion;
                       EXPECT_EQ(cajas(v, {"TX_CANT_TOT_SECC", "TX_CANT_VAR_SECC", "TX_CANT_MUJ_SECC"}), c.final)
                           << c.seccion;
                       // This holds for section 5 too: its two students are withdrawn, yet they
                       // can still be consulted.
                       EXPECT_TRUE(findByName<QPushButton>(v, "BTN_CONDICION").isEnabled());
                   });
    }
}

// Section 3 is live but has no inscriptions, so there is no current student for the four buttons
// to act on.
TEST_F(AlumnosHistorico, ASectionWithoutStudentsLeavesItsButtonsDisabled)
{
    asignarAnioHistorico(2022);
    conVentana([] { establecimientoActual().abrirAlumnosHistorico(3, false); },
               [&](QDialog& v) {
                   comprobarTeclado(v, "DBG_ALUMNOS");
                   for (const char* boton : {"BTN_SAE", "BTN_CALIF_ASIST", "BTN_CONDICION", "BTN_IMPRIMIR"})
                       EXPECT_FALSE(findByName<QPushButton>(v, boton).isEnabled()) << boton;
               });
}

// One opening of the window covers both outcomes: ALBA has a service and gets a window, BRUNO has
// none and gets a message.
TEST_F(AlumnosHistorico, FoodServicesShowWhenThereAreAndASayWhenNot)
{
    asignarAnioHistorico(2022);
    // Inscription 1 is ALBA's, and code 1 is the service that later reads "COMEDOR SIMPLE".
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 1)");
    QStringList servicios;
    conVentana([] { establecimientoActual().abrirAlumnosHistorico(1, false); },
               [&](QDialog& v) {
                   elegirAlumno(v, "ALBA");
                   dialogos.driveModal([&](QDialog& sae) {
                       comprobarTeclado(sae, "DBLAlumnoSAE");
                       auto& lista = findByName<QListWidget>(sae, "DBLAlumnoSAE");
                       for (int i = 0; i < lista.count(); ++i)
                           servicios << lista.item(i)->text();
                       servicios << findByName<QLabel>(sae, "LbAlumno").text();
                       return 0;
                   });
                   clickButton(v, "BTN_SAE");
                   elegirAlumno(v, "BRUNO");
                   // No window is expected for BRUNO, so a reply to a message box is prepared
                   // instead of a driver.
                   dialogos.answer();
                   clickButton(v, "BTN_SAE");
               });
    EXPECT_EQ(servicios, (QStringList{"COMEDOR SIMPLE", "ALBA, NOMBRE"}));
    EXPECT_EQ(dialogos.texts(), QStringList{"El alumno no tiene datos sobre el servicio alimentario escolar"});
    // form_SaeHistorico appears once although BTN_SAE was clicked twice, which shows that BRUNO's
    // click stopped at the message.
    EXPECT_EQ(dialogos.modals(), (QStringList{"Form_AlumnosHistorico", "form_SaeHistorico"}));
}

TEST_F(AlumnosHistorico, TheConditionHistoryShowsPendingAreasOfTheStateThatHasThem)
{
    asignarAnioHistorico(2022);
    // ALBA ended 2022 graduated with two areas pending, after being inscribed.
    baseDatos().execute("UPDATE ESTADO_INSCRIPCION SET FECHA_ESTADO_HASTA = '2022-12-01' WHERE ID_INSCRIPCION = 1");
    // The new state starts on the day the previous one was closed, so inscription 1 now has two
    // rows of history.
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                        "VALUES (1, 2, '2022-12-01')");
    // The pending areas are tied to state 2 as well as to inscription 1, which is why the
    // "INSCRIPTO" row must not show them.
    baseDatos().execute("INSERT INTO ESTADO_COMPENSACION (ID_AREA_EGB, ID_INSCRIPCION, ID_ESTADO, FECHA_DESDE) "
                        "VALUES (1, 1, 2, '2022-12-01'), (2, 1, 2, '2022-12-01')");
    QStringList vistas;
    conVentana([] { establecimientoActual().abrirAlumnosHistorico(1, false); },
               [&](QDialog& v) {
                   elegirAlumno(v, "ALBA");
                   dialogos.driveModal([&](QDialog& estados) {
                       comprobarTeclado(estados, "DBG_ESTADOS_ALUMNO");
                       vistas << findByName<QLineEdit>(estados, "TX_ALUMNO").text();
                       auto& grilla = findByName<ui::DataGrid>(estados, "DBG_ESTADOS_ALUMNO");
                       auto& areas = findByName<QListWidget>(estados, "LST_AREAS");
                       // Row 1 is the state with areas and row 0 the one without. Going from 1 to
                       // 0 checks that a list already shown is hidden again.
                       for (int fila : {1, 0}) {
                           grilla.setCurrentRow(fila);
                           QStringList textos;
                           for (int i = 0; i < areas.count(); ++i)
                               textos << areas.item(i)->text();
                           // Visibility has to be read here, while the window is open: a widget
                           // inside a closed window reports itself as not visible.
                           vistas << grilla.queryModel()->value(fila, "DESCR_ESTADO").toString() + ": " +
                                         (areas.isVisible() ? textos.join(", ") : "oculta");
                       }
                       return 0;
                   });
                   clickButton(v, "BTN_CONDICION");
               });
    EXPECT_EQ(vistas, (QStringList{"ALBA, NOMBRE",
                                   "EGRESADO CON ESPACIOS CURRICULARES PENDIENTES: PRÁCTICAS DEL LENGUAJE, MATEMÁTICA",
                                   "INSCRIPTO: oculta"}));
}

TEST_F(AlumnosHistorico, GradesOpenForTheSectionAndTheChosenInscription)
{
    asignarAnioHistorico(2022);
    QStringList abierta;
    // Replaces the function that opens the grades with one that notes its arguments, so the test
    // sees what is asked for without a grades window.
    abridoresAlumnos().F_CALIFIC_EGB.abrirHistorico = [&](qint32 idSeccion, qint32 idInscripcion) {
        abierta << QString::number(idSeccion) << QString::number(idInscripcion);
    };
    conVentana([] { establecimientoActual().abrirAlumnosHistorico(1, false); },
               [&](QDialog& v) {
                   elegirAlumno(v, "BRUNO");
                   clickButton(v, "BTN_CALIF_ASIST");
               });
    // BRUNO is inscription 2 of section 1. Both numbers differ, so swapped arguments would be
    // noticed.
    EXPECT_EQ(abierta, (QStringList{"1", "2"}));
}

TEST_F(AlumnosHistorico, ImprimirPrintsTheChosenStudentsInscriptionFormOfTheYearShown)
{
    asignarAnioHistorico(2022);
    QString ficha;
    conVentana([] { establecimientoActual().abrirAlumnosHistorico(1, false); },
               [&](QDialog& v) {
                   elegirAlumno(v, "BRUNO");
                   dialogos.driveModal([&](QDialog& vista) {
                       // The cast to a reference throws if the window is not a report preview, so
                       // it also checks which window opened. The text is copied out because the
                       // preview is used only inside this callback.
                       ficha = dynamic_cast<report::ReportPreview&>(vista).document().toText();
                       return 0;
                   });
                   clickButton(v, "BTN_IMPRIMIR");
                   EXPECT_TRUE(findByName<QPushButton>(v, "BTN_IMPRIMIR").isEnabled());
               });
    EXPECT_TRUE(ficha.contains("FICHA DE INSCRIPCIÓN")) << ficha.toStdString();
    // 2022 is the year being looked at, not the working year 2024, and 2 is BRUNO's inscription.
    EXPECT_TRUE(ficha.contains("Año lectivo: 2022          Inscripción Nº 2")) << ficha.toStdString();
    EXPECT_TRUE(ficha.contains("BRUNO")) << ficha.toStdString();
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("\n").toStdString();
}
