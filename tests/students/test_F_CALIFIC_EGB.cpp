/*
 * Drives the grade window of a single student and then reads the database to see what it left
 * there. A test queues a lambda with driveModal before it calls abrir, and the lambda runs while
 * that modal call is in progress, so ids and texts needed afterwards are copied into variables
 * outside it. Replies to message boxes are queued in the same way, ahead of the click that raises
 * the box, and are used up in order. The checks after abrir compare the messages shown with the
 * stored grades, absences and working days. Typing goes through escribir or teclear, and clicks go
 * by object name.
 */
#include "EscuelaConAlumnos.h"

#include "core/CambiosVentana.h"
#include "core/ModuleMensajes.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/ImpresionCalificaciones.h"
#include "support/RecorridoTeclado.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using CalificacionesAlumno = EscuelaConAlumnos;

// Gives the model itself, not a copy, so a reference taken once shows later reloads as long as the
// grid keeps the same model object. The pointer is dereferenced at once, so the grid must already
// have its query model.
ui::SqlQueryModel& grilla(QWidget& d)
{
    return *findByName<ui::DataGrid>(d, "dbg_calificaciones").queryModel();
}

// Replaces the whole content through setText, which sends no key events and also works on a
// read-only box. Tests where focus and keystrokes matter use teclear instead.
void escribir(QWidget& d, const char* caja, const QString& texto)
{
    findByName<QLineEdit>(d, caja).setText(texto);
}

QString caja(QWidget& d, const char* nombre)
{
    return findByName<QLineEdit>(d, nombre).text();
}

// Builds one "moment:grade" string per stored row, in order of moment, so a whole area is compared
// in one check. An empty grade leaves nothing after the colon: "1:MB" then "2:" means that moment
// 2 has a row but no grade.
QStringList notas(int idInscripcion, int idArea)
{
    db::Recordset rs = baseDatos().openRecordset(
        "SELECT ID_MOMENTO, NOTA FROM CALIFICACIONES WHERE ID_INSCRIPCION = ? AND ID_AREA = ? ORDER BY ID_MOMENTO",
        {idInscripcion, idArea});
    QStringList filas;
    for (; !rs.eof(); rs.moveNext())
        filas << rs.value(0).toString() + ":" + rs.value(1).toString();
    return filas;
}

// A value that does not convert to a number also comes out as 0, so a check against 0 does not
// prove by itself that the row exists; the first test counts the rows as well.
double inasistencias(int idInscripcion, int momento)
{
    return baseDatos()
        .scalar("SELECT INASISTENCIAS FROM INASISTENCIAS WHERE ID_INSCRIPCION = ? AND ID_MOMENTO = ?",
                {idInscripcion, momento})
        .toDouble();
}

}  // namespace

TEST_F(CalificacionesAlumno, SavesTheSevenGradesOfAnAreaAndSharesTheAbsences)
{
    // Filled inside the lambda, because the area ids are read from the grid, and used after the
    // window has closed to query the same two areas.
    int primerArea = 0;
    int segundaArea = 0;
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        EXPECT_EQ(findByName<QLabel>(d, "lb_alumno").text(), "PEÑA, JUAN");
        EXPECT_EQ(caja(d, "TX_ANIO_LECTIVO"), "2024");
        EXPECT_TRUE(findByName<QLabel>(d, "L_DESC_SECCION").text().contains("Sección: A"));
        // This reference is used again after the save, so saving has to refresh this same model
        // and not give the grid a new one.
        ui::SqlQueryModel& modelo = grilla(d);
        EXPECT_EQ(modelo.rowCount(), 6);
        primerArea = modelo.value(0, "id_area").toInt();
        segundaArea = modelo.value(1, "id_area").toInt();
        comprobarTeclado(d, "dbg_calificaciones");

        escribir(d, "tx_1Calif", "MB");
        escribir(d, "tx_comp1", "6");
        escribir(d, "tx_final", "7");
        findByName<QPlainTextEdit>(d, "tx_observacion").setPlainText("BUEN TRIMESTRE");
        // The decimal comma is the box's own format: "2,5" becomes 2.5 in the model and is shown
        // again as "2,5". The blank second box is stored as 0.
        escribir(d, "tx_1Inas", "2,5");
        escribir(d, "tx_2Inas", "");
        escribir(d, "tx_diasHabiles1", "60");
        // Queued before the click because the message opens inside it; this reply dismisses the
        // notice that the data was saved.
        dialogos.answer();
        clickButton(d, "BTN_ACEPTAR");

        // Shown again: the December compensation in its column, the absences on every area.
        EXPECT_EQ(modelo.value(0, "COMP_1ER_PERIODO").toString(), "6");
        EXPECT_EQ(modelo.value(0, "CALIF_FINAL").toString(), "7");
        for (int fila = 0; fila < modelo.rowCount(); ++fila)
            EXPECT_DOUBLE_EQ(modelo.value(fila, "INAS_TRIM_1").toDouble(), 2.5);
        EXPECT_EQ(caja(d, "tx_1Inas"), "2,5");

        // Another area: the absences saved from it are those of every area.
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(1);
        EXPECT_EQ(caja(d, "tx_1Calif"), "");
        escribir(d, "tx_1Inas", "3");
        dialogos.answer();
        clickButton(d, "BTN_ACEPTAR");
        // Nothing is pending after the second save, so closing asks nothing. A question here would
        // appear as a third text in the list checked below.
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 2);

    EXPECT_EQ(dialogos.texts(), (QStringList{kDatosGuardados,
                                             kDatosGuardados}));
    // A save writes a row for each of the seven moments, with or without a grade. Here tx_1Calif
    // went to moment 1, tx_comp1 to moment 4 and tx_final to moment 7, and the other four rows are
    // empty.
    EXPECT_EQ(notas(2, primerArea), (QStringList{"1:MB", "2:", "3:", "4:6", "5:", "6:", "7:7"}));
    // Only absences were typed while this area was current, yet its seven grade rows are written
    // too.
    EXPECT_EQ(notas(2, segundaArea).size(), 7);
    // The observation has no row of its own: it is kept in the row of moment 7, beside the final
    // grade.
    EXPECT_EQ(baseDatos().scalar("SELECT OBSERVACION FROM CALIFICACIONES WHERE ID_INSCRIPCION = 2 AND ID_AREA = ? "
                                 "AND ID_MOMENTO = 7",
                                 {primerArea})
                  .toString(),
              "BUEN TRIMESTRE");
    // The 3 saved from the second area replaced the 2.5 saved from the first. Absences carry no
    // area, so two saves still leave three rows, one per moment, and not six.
    EXPECT_DOUBLE_EQ(inasistencias(2, 1), 3);
    EXPECT_DOUBLE_EQ(inasistencias(2, 2), 0);
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM INASISTENCIAS WHERE ID_INSCRIPCION = 2").toInt(), 3);
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM DIAS_HABILES_EGB").toInt(), 1);

    // The working days are the school's: another student shows them.
    dialogos.driveModal([&](QDialog& d) {
        // The 60 was typed while inscription 2 was open and shows for inscription 3, whereas the
        // absences belong to the student and start at 0. The days left blank also show as 0.
        EXPECT_EQ(caja(d, "tx_diasHabiles1"), "60");
        EXPECT_EQ(caja(d, "tx_diasHabiles2"), "0");
        EXPECT_EQ(caja(d, "tx_1Inas"), "0");
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 3);
}

// Each case puts one unacceptable quantity beside an acceptable grade. A refused save must write
// nothing, so the grade of 8 may not reach the table either.
TEST_F(CalificacionesAlumno, RefusesQuantitiesTheColumnsCannotHold)
{
    struct Caso {
        const char* caja;
        const char* valor;
    };
    // One value per rule: two commas are not a number, 1000 exceeds the limit of 999 absences, 400
    // exceeds 366 days, and "2,5" is a number but not a whole one, which days must be.
    const Caso casos[] = {{"tx_1Inas", "2,5,1"}, {"tx_2Inas", "1000"}, {"tx_diasHabiles1", "400"},
                          {"tx_diasHabiles2", "2,5"}};
    dialogos.driveModal([&](QDialog& d) {
        for (const Caso& caso : casos) {
            escribir(d, caso.caja, caso.valor);
            escribir(d, "tx_1Calif", "8");
            dialogos.answer();
            clickButton(d, "BTN_ACEPTAR");
            // Empties the box just refused, so that the next message can come only from the next
            // case's value.
            escribir(d, caso.caja, "");
        }
        // Returning ends the modal run without pressing BTN_CANCELAR. The question about unsaved
        // changes is therefore not raised, though a grade is still typed, and the count of boxes
        // stays at four.
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 1);
    // Stops the test here if the count is wrong, since first() and last() must not be called on an
    // empty list.
    ASSERT_EQ(dialogos.boxes().size(), 4);
    EXPECT_EQ(dialogos.texts().first(), "El valor de inasistencias del 1° informe debe ser un número entre 0 y 999.");
    EXPECT_EQ(dialogos.texts().last(), "El valor de días hábiles del 2° informe debe ser un número entero entre 0 y 366.");
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES").toInt(), 0);
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM INASISTENCIAS").toInt(), 0);
}

// Goes through the reset button twice, first declined and then accepted, with the same values
// still in the boxes.
TEST_F(CalificacionesAlumno, ClearsTheBoxesOnlyAfterTheQuestion)
{
    dialogos.driveModal([&](QDialog& d) {
        escribir(d, "tx_1Calif", "8");
        escribir(d, "tx_1Inas", "4");
        dialogos.answer(ui::MessageResult::No);
        clickButton(d, "BTN_REINICIAR");
        EXPECT_EQ(caja(d, "tx_1Calif"), "8");
        dialogos.answer(ui::MessageResult::Yes);
        clickButton(d, "BTN_REINICIAR");
        // After the reset the grade box is blank, while the absences and working days go back to
        // "0".
        EXPECT_EQ(caja(d, "tx_1Calif"), "");
        EXPECT_EQ(caja(d, "tx_1Inas"), "0");
        EXPECT_EQ(caja(d, "tx_diasHabiles3"), "0");
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 1);
    // Two equal entries, one for each click on the button: the question is asked again after
    // having been declined.
    EXPECT_EQ(dialogos.texts(), QStringList(2, "Esta acción borrará los datos ingresados.  ¿Está seguro de borrarlos?"));
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES").toInt(), 0);
}

TEST_F(CalificacionesAlumno, HistoricModeReadsTheEarlierYearReadOnly)
{
    // Three different numbers, so that the "51" expected in tx_diasHabiles2 proves both the year
    // and the column that were read.
    baseDatos().execute("INSERT INTO DIAS_HABILES_EGB VALUES (?, 2023, 50, 51, 52)", {QString(kClave)});
    baseDatos().execute("INSERT INTO CALIFICACIONES (ID_INSCRIPCION, ID_AREA, ID_MOMENTO, NOTA) VALUES (8, 1, 2, '9')");
    // The historic year is set before the window opens, and the window then shows 2023 instead of
    // the 2024 seen in the first test.
    asignarAnioHistorico(2023);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(caja(d, "TX_ANIO_LECTIVO"), "2023");
        EXPECT_EQ(caja(d, "tx_diasHabiles2"), "51");
        EXPECT_EQ(findByName<QLabel>(d, "lb_alumno").text(), "SOTO, IVÁN");
        // The grade inserted above for moment 2 has to surface in the column CALIF_TRIM_2.
        EXPECT_EQ(grilla(d).value(0, "CALIF_TRIM_2").toString(), "9");
        EXPECT_TRUE(findByName<QLineEdit>(d, "tx_1Calif").isReadOnly());
        EXPECT_TRUE(findByName<QLineEdit>(d, "tx_diasHabiles1").isReadOnly());
        EXPECT_TRUE(findByName<QPlainTextEdit>(d, "tx_observacion").isReadOnly());
        // Boxes that cannot be changed look so.
        for (const char* soloLectura : {"tx_1Calif", "tx_final", "tx_diasHabiles1", "tx_observacion", "tx_1Inas"}) {
            // Looked up as plain QWidget because the list mixes line edits with a plain text edit.
            // The background for text has to equal the window's own colour, and the box name is
            // printed when it does not.
            const QPalette& p = findByName<QWidget>(d, soloLectura).palette();
            EXPECT_EQ(p.color(QPalette::Base), p.color(QPalette::Window)) << soloLectura;
        }
        // isVisibleTo asks whether the button would show if the dialog did, so the answer does not
        // depend on the dialog being on screen. Saving and resetting disappear in this mode, but
        // printing stays.
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_ACEPTAR").isVisibleTo(&d));
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_REINICIAR").isVisibleTo(&d));
        EXPECT_TRUE(findByName<QPushButton>(d, "BTN_IMPRIMIR_BOLETIN").isVisibleTo(&d));
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrirHistorico(4, 8);
}

TEST_F(CalificacionesAlumno, AnInscriptionWithoutStudentIsReported)
{
    // A row of an unrelated inscription is placed in the report table first. Opening an unknown
    // inscription has to fail without emptying that table, so this row must still be there at the
    // end.
    baseDatos().execute("INSERT INTO RPT_CALIF_SECC (id_inscripcion, area) VALUES (77, 'PREVIA')");
    // Queued up front because the message comes from the opening itself and not from a click in
    // the lambda, which does nothing.
    dialogos.answer();
    dialogos.driveModal([&](QDialog&) { return 0; });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 999);
    EXPECT_EQ(dialogos.texts(), QStringList{"No se encuentra el alumno con id_inscripcion 999"});
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM RPT_CALIF_SECC WHERE id_inscripcion = 77").toInt(), 1);
}

TEST_F(CalificacionesAlumno, PrintsTheReportCard)
{
    const QDir origen(QString(VANTORA_FUENTES_DIR) + "/resources/Rpts");
    // Puts the report template into the Rpts folder beneath the program's folder. QFile::copy does
    // not create folders, so mkpath has to come first.
    QDir().mkpath(programa.carpeta() + "Rpts");
    QFile::copy(origen.filePath("rpt_boletin_egb.rpt"), programa.carpeta() + "Rpts/rpt_boletin_egb.rpt");
    baseDatos().execute("INSERT INTO DIAS_HABILES_EGB VALUES (?, 2024, 60, 61, 62)", {QString(kClave)});
    QString vista;
    dialogos.driveModal([&](QDialog& d) {
        // BTN_ACEPTAR is not pressed in this test: the grade is only typed, and the printed sheet
        // is expected to carry it.
        escribir(d, "tx_1Calif", "MB");
        // The preview is a second modal window that opens inside the click below, so its lambda
        // must be queued before that click. It copies the text out, because the preview is gone
        // when the checks run.
        dialogos.driveModal([&](QDialog& v) {
            vista = dynamic_cast<report::ReportPreview&>(v).document().toText();
            return 0;
        });
        clickButton(d, "BTN_IMPRIMIR_BOLETIN");
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 1);
    limpiarReporte();
    EXPECT_TRUE(vista.contains("Alumno: D'ANGELO, MARÍA")) << vista.toStdString();
    EXPECT_TRUE(vista.contains("1° Inf. 60")) << vista.toStdString();
    EXPECT_TRUE(vista.contains("MB")) << vista.toStdString();

    // Calls the formula builder directly: names, section, days and year each become a "name =
    // 'value'" string, in a fixed order.
    EXPECT_EQ(formulasBoletinEgb("PEÑA, JUAN", "1º A", {true, {60, 61, 62}}, 2024),
              (QStringList{"alumno = 'PEÑA, JUAN'", "seccion = '1º A'", "diasHabiles_1 = '60'",
                           "diasHabiles_2 = '61'", "diasHabiles_3 = '62'", "anio_lectivo = '2024'"}));
    // With default-built days, entries 2 to 4 of the list, the three diasHabiles formulas, are
    // empty strings and not formulas with a zero.
    EXPECT_EQ(formulasBoletinEgb("X", "S", {}, 2024).mid(2, 3), QStringList(3, QString()));
}

// With an empty grid there is no current area. Saving must still work, writing the days and
// absences but no grade rows.
TEST_F(CalificacionesAlumno, ASectionWithoutAreasStillSavesTheDaysAndTheAbsences)
{
    dialogos.answer();
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(grilla(d).rowCount(), 0) << "the TPP section has no areas";
        escribir(d, "tx_diasHabiles1", "58");
        escribir(d, "tx_1Inas", "4");
        clickButton(d, "BTN_ACEPTAR");
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(5, 6);
    EXPECT_EQ(dialogos.texts(), QStringList{kDatosGuardados});
    EXPECT_DOUBLE_EQ(inasistencias(6, 1), 4);
    EXPECT_EQ(baseDatos().scalar("SELECT DIAS_HAB_TRIM_1 FROM DIAS_HABILES_EGB").toInt(), 58);
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES WHERE ID_INSCRIPCION = 6").toInt(), 0);
}

// Types a grade on two areas and saves once. What was typed on the row left behind has to survive
// the move and be written together with the current one.
TEST_F(CalificacionesAlumno, EveryAreaTheGridShowsTypedIsSavedAndTheAbsencesFollowTheStudent)
{
    QList<int> areas;
    dialogos.driveModal([&](QDialog& d) {
        ui::SqlQueryModel& modelo = grilla(d);
        for (int fila = 0; fila < modelo.rowCount(); ++fila)
            areas << modelo.value(fila, "id_area").toInt();
        auto& tabla = findByName<ui::DataGrid>(d, "dbg_calificaciones");
        // A grade on the first area, the absences, then the second area chosen with the keys.
        teclear(d, "tx_final", "7");
        teclear(d, "tx_1Inas", "3");
        // The row is changed with the Down key instead of setCurrentRow, as someone at the
        // keyboard would do it.
        tabla.setFocus();
        QTest::keyClick(&tabla, Qt::Key_Down);
        // The final grade is already in the grid's first row before anything is saved. The
        // absences stay in their box on the new row, because they are the student's and not the
        // area's.
        EXPECT_EQ(modelo.value(0, "CALIF_FINAL").toString(), "7");
        EXPECT_EQ(caja(d, "tx_1Inas"), "3");
        teclear(d, "tx_1Calif", "8");
        dialogos.answer();
        clickButton(d, "BTN_ACEPTAR");
        EXPECT_EQ(modelo.value(0, "CALIF_FINAL").toString(), "7") << "shown again after the save";
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 2);
    EXPECT_EQ(dialogos.texts(), QStringList{kDatosGuardados});
    // At least two are needed to index the list, and the third guarantees an area that was not
    // typed on, without which the NOT IN count below would prove little.
    ASSERT_GE(areas.size(), 3);
    EXPECT_EQ(notas(2, areas[0]), (QStringList{"1:", "2:", "3:", "4:", "5:", "6:", "7:7"}));
    EXPECT_EQ(notas(2, areas[1]), (QStringList{"1:8", "2:", "3:", "4:", "5:", "6:", "7:"}));
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES WHERE ID_AREA NOT IN (?, ?)",
                                 {areas[0], areas[1]}).toInt(), 0)
        << "only the areas the screen showed typed are written";
    EXPECT_DOUBLE_EQ(inasistencias(2, 1), 3);
}

// Runs the same closing steps over a table of cases, each with its reply, the messages it must
// produce and the number of grade rows it must leave.
TEST_F(CalificacionesAlumno, ClosingOverWhatWasNotSavedAsks)
{
    // A null caja means that nothing is typed and no reply is queued. The field mensajes lists the
    // expected texts in order, and notasGuardadas is the row count after closing.
    struct Caso {
        const char* nombre;
        const char* caja;
        const char* valor;
        ui::MessageResult respuesta;
        QStringList mensajes;
        int notasGuardadas;
    };
    const QString pregunta = kPreguntaGuardarAlCerrar;
    // The last case types only working days and still leaves 7 grade rows, because saving also
    // writes the seven moments of the current area.
    const Caso casos[] = {
        {"nothing typed closes without a word", nullptr, nullptr, ui::MessageResult::No, {}, 0},
        {"No closes without saving", "tx_2Calif", "9", ui::MessageResult::No, {pregunta}, 0},
        {"Sí saves and closes", "tx_2Calif", "9", ui::MessageResult::Yes,
         {pregunta, kDatosGuardados}, 7},
        {"Sí saves the working days alone too", "tx_diasHabiles2", "40", ui::MessageResult::Yes,
         {pregunta, kDatosGuardados}, 7},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Grades are emptied on each pass so that the count belongs to one case alone. The working
        // days are not, which lets the 40 of the last case be checked after the loop.
        baseDatos().execute("DELETE FROM CALIFICACIONES");
        // A new service per case, so that its list of texts starts empty and can be compared
        // whole.
        ScriptedDialogService guion;
        guion.driveModal([&](QDialog& d) {
            if (caso.caja) {
                teclear(d, caso.caja, caso.valor);
                guion.answer(caso.respuesta);
            }
            // Yes leads to a second box, the notice that the data was saved, so a second reply has
            // to follow the one for the question.
            if (!caso.mensajes.isEmpty() && caso.respuesta == ui::MessageResult::Yes)
                guion.answer();
            clickButton(d, "BTN_CANCELAR");
            EXPECT_FALSE(d.isVisible());
            return 0;
        });
        abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 2);
        EXPECT_EQ(guion.texts(), caso.mensajes);
        EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES").toInt(), caso.notasGuardadas);
    }
    EXPECT_EQ(baseDatos().scalar("SELECT DIAS_HAB_TRIM_2 FROM DIAS_HABILES_EGB").toInt(), 40);
}

// A save that starts from the closing question can still be refused. Then the window must stay
// open with its boxes intact, so that a second attempt can be answered differently.
TEST_F(CalificacionesAlumno, ASaveRefusedFromTheQuestionKeepsTheWindowAndWhatWasTyped)
{
    dialogos.driveModal([&](QDialog& d) {
        teclear(d, "tx_1Calif", "8");
        teclear(d, "tx_1Inas", "1000");
        // Yes answers the closing question, and the next reply dismisses the message refusing 1000
        // absences.
        dialogos.answer(ui::MessageResult::Yes);
        dialogos.answer();
        clickButton(d, "BTN_CANCELAR");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(caja(d, "tx_1Calif"), "8");
        // The second attempt raises the question again, since the typed values are still unsaved;
        // this time No closes the window.
        dialogos.answer(ui::MessageResult::No);
        clickButton(d, "BTN_CANCELAR");
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 2);
    EXPECT_EQ(dialogos.texts(), (QStringList{kPreguntaGuardarAlCerrar,
                                             "El valor de inasistencias del 1° informe debe ser un número entre 0 y 999.",
                                             kPreguntaGuardarAlCerrar}));
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES").toInt(), 0);
}
