/*
 * Exercises moving students from section 1 to section 2 on a given date, and checks the boxes
 * shown, the counters in the window and the inscriptions left in the database. Each test prepares
 * states, old inscriptions or failing triggers, replaces the section picker with a function that
 * answers section 2, queues the box answers in the order they will appear, and scripts the clicks.
 * A move ends the old inscription, adds a closing state to it and opens a new inscription with the
 * state the student had. The failure tests tell apart an error that stops the move from one that
 * is reported while the move goes on.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "abridores/AbridoresSecciones.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "students/TextosAlumno.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

using ReubicarAlumnos = EscuelaConAlumnos;

// Section, first state and its end of each inscription of the student.
QStringList inscripciones(const QString& nroDoc)
{
    QStringList filas;
    // The inner join gives one row per state: an inscription with two states appears twice and one
    // without states does not appear at all.
    for (db::Recordset rs = baseDatos().openRecordset(
             "SELECT I.ID_SECCION, I.FECHA_DESDE, I.FECHA_HASTA, I.TIPO_BAJA, E.ID_ESTADO, E.FECHA_ESTADO_HASTA "
             "FROM INSCRIPCIONES I INNER JOIN ESTADO_INSCRIPCION E ON E.ID_INSCRIPCION = I.ID_INSCRIPCION "
             "WHERE I.NRO_DOC = ? AND I.ANIO_LECTIVO = 2024 ORDER BY I.ID_INSCRIPCION, E.FECHA_ESTADO_DESDE",
             {nroDoc});
         !rs.eof(); rs.moveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.fieldCount(); ++i)
            valores << rs.value(i).toString();
        // Nulls become empty strings but keep their separators, so an open inscription with
        // neither end nor reason reads "2 2024-06-10   53 ", with three spaces in the middle and
        // one at the end.
        filas << valores.join(" ");
    }
    return filas;
}

}  // namespace

TEST_F(ReubicarAlumnos, RelocatesTheSelectedStudentWithTheStateHeHadAndRefusesOneAlreadyThere)
{
    // State 53 is the one that must reappear on the new inscription after the move.
    for (int id : {1, 2, 3})
        baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                            "VALUES (?, 53, '2024-03-01')",
                            {id});
    // ROMERO already stands open in section 2.
    inscribir(20, "103", 2);
    // The picker receives the section of origin, the 1 passed to abrir below.
    abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirReubicar = [](qint32 idSeccion) {
        EXPECT_EQ(idSeccion, 1);
        return SeccionElegida{.idSeccion = 2};
    };
    // The queue is consumed box by box, so it must mirror the clicks of the script: ten answers
    // for the ten texts compared at the end.
    dialogos.answer(ui::MessageResult::Ok);   // no target section
    dialogos.answer(ui::MessageResult::Ok);   // no student chosen
    dialogos.answer(4, ui::MessageResult::Ok);  // four date refusals
    dialogos.answer(ui::MessageResult::No);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);  // ROMERO refused
    dialogos.answer(ui::MessageResult::Ok);  // what was done
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        EXPECT_EQ(findByName<QLabel>(d, "L_cant_areubicar").text(), "3");
        comprobarTeclado(d, "MSKED_fecha_reubica");
        // Neither section nor student is chosen yet; the box that appears is the one about the
        // section, so that check comes first.
        clickButton(d, "BTN_agregar");
        clickButton(d, "BTN_secciones_destino");
        // The 1 is ROMERO, who was inscribed in section 2 before the window opened.
        EXPECT_EQ(findByName<QLabel>(d, "L_cant_reubicados").text(), "1");
        auto& fecha = findByName<QLineEdit>(d, "MSKED_fecha_reubica");
        fecha.setText("10/06/2024");
        clickButton(d, "BTN_agregar");  // nothing chosen
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_alumnos_areubicar");
        grilla.setCurrentRow(0);  // PEÑA
        // Each date breaks a different rule: none given, a day that does not exist, a year other
        // than 2024, and a real leap day that falls one day before PEÑA's inscription starts on
        // 01/03/2024.
        for (const char* texto : {"", "31/02/2024", "10/06/2025", "29/02/2024"}) {
            fecha.setText(texto);
            clickButton(d, "BTN_agregar");
        }
        fecha.setText("10/06/2024");
        clickButton(d, "BTN_agregar");  // answered No
        grilla.selectRow(1);      // ROMERO, with the current row added
        // selectRow replaces the selection, so the first row is added through the selection model;
        // calling selectRow twice would leave one student chosen.
        grilla.selectionModel()->select(grilla.model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        clickButton(d, "BTN_agregar");
        // Of the two chosen, PEÑA moves and ROMERO is refused: 3 - 1 = 2 remain here and 1 + 1 = 2
        // stand in the target.
        EXPECT_EQ(findByName<QLabel>(d, "L_cant_areubicar").text(), "2");
        EXPECT_EQ(findByName<QLabel>(d, "L_cant_reubicados").text(), "2");
        clickButton(d, "BTN_salir");
        return 0;
    });
    abridoresAlumnos().F_Reubicar_Alumnos.abrir(1, -1);
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Seleccione la Sección para reubicar a los alumnos",
                           "Seleccione los alumnos que desea reubicar", kFaltaFechaMovimiento,
                           kFechaMovimientoInvalida,
                           "El año de la fecha de movimiento debe coincidir con el año lectivo actual.",
                           "La fecha de movimiento 29/02/2024 es anterior al inicio de la inscripción de PEÑA, JUAN "
                           "(01/03/2024).",
                           "¿Esta seguro de reubicar a los alumnos?", "¿Esta seguro de reubicar a los alumnos?",
                           "El alumno que desea reubicar ya existe en la Sección",
                           "Se reubicaron 1 de los 2 alumnos elegidos."}));
    // The first two rows are the same old inscription, once per state: 53 ends on the day of the
    // move and 97 stays open from then on. The third is the new inscription, starting that same
    // day with 53 again.
    EXPECT_EQ(inscripciones("102"), (QStringList{"1 2024-03-01 2024-06-10 REUBICA 53 2024-06-10",
                                                 "1 2024-03-01 2024-06-10 REUBICA 97 ",
                                                 "2 2024-06-10   53 "}));
    // A closing state, or a new inscription with its state, would add a row to this count.
    EXPECT_EQ(inscripciones("103").size(), 1) << "ROMERO stays where he was";
}

TEST_F(ReubicarAlumnos, AllStudentsTickedEmptiesTheOriginList)
{
    abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirReubicar = [](qint32) { return SeccionElegida{.idSeccion = 2}; };
    // In order: the confirmation, the box saying it was done, and the refusal of the second click
    // on an empty list.
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        clickButton(d, "BTN_secciones_destino");
        findByName<QLineEdit>(d, "MSKED_fecha_reubica").setText("10/06/2024");
        // Ticking the box stands for choosing every row, so no row is selected and the grid is
        // disabled.
        findByName<QCheckBox>(d, "chkTodos").setChecked(true);
        EXPECT_FALSE(findByName<ui::DataGrid>(d, "DBG_alumnos_areubicar").isEnabled());
        clickButton(d, "BTN_agregar");
        EXPECT_EQ(findByName<QLabel>(d, "L_cant_areubicar").text(), "0");
        EXPECT_EQ(findByName<QLabel>(d, "L_cant_reubicados").text(), "3");
        // The refusal comes without asking for confirmation first, even though the box for all
        // students was ticked.
        clickButton(d, "BTN_agregar");  // the list is empty now
        clickButton(d, "BTN_salir");
        return 0;
    });
    abridoresAlumnos().F_Reubicar_Alumnos.abrir(1, -1);
    EXPECT_EQ(dialogos.texts(), (QStringList{"¿Esta seguro de reubicar a los alumnos?", kOperacionRealizada,
                                             "Seleccione los alumnos que desea reubicar"}));
}

// PEÑA was in section 2 until 20/05: a new inscription from an earlier day would overlap it.
// A failure while relocating is an error, never followed by the success box.
TEST_F(ReubicarAlumnos, RefusesADateInsideAnotherInscriptionAndReportsAFailureAsAnError)
{
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE, FECHA_HASTA) VALUES (30, 'DNI', '102', 2024, ?, 2, '2024-01-10', "
                        "'2024-05-20')",
                        {QString(kClave)});
    // Created after inscription 30 is inserted, because the trigger would abort that insert too.
    // It fires for student 102 alone.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON INSCRIPCIONES WHEN NEW.NRO_DOC = '102' "
                        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirReubicar = [](qint32) { return SeccionElegida{.idSeccion = 2}; };
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        clickButton(d, "BTN_secciones_destino");
        auto& fecha = findByName<QLineEdit>(d, "MSKED_fecha_reubica");
        // 19/05 falls inside the earlier inscription, which ends on 20/05, and is refused. The end
        // day itself is accepted below: it gets as far as the confirmation and then meets the
        // trigger.
        fecha.setText("19/05/2024");
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_alumnos_areubicar");
        grilla.setCurrentRow(0);  // PEÑA
        clickButton(d, "BTN_agregar");
        fecha.setText("20/05/2024");
        clickButton(d, "BTN_agregar");
        // The failed move leaves PEÑA in the list of origin, so the count is still 3.
        EXPECT_EQ(findByName<QLabel>(d, "L_cant_areubicar").text(), "3");
        clickButton(d, "BTN_salir");
        return 0;
    });
    abridoresAlumnos().F_Reubicar_Alumnos.abrir(1, -1);
    // An ASSERT, since the checks below index into the list and must not run on a shorter one.
    ASSERT_EQ(dialogos.boxes().size(), 3);
    EXPECT_EQ(dialogos.boxes()[0].text, "La fecha de movimiento 19/05/2024 se superpone con otra inscripción de "
                                        "PEÑA, JUAN (del 10/01/2024 al 20/05/2024).");
    EXPECT_EQ(dialogos.boxes()[2].title, kTituloError);
    EXPECT_TRUE(dialogos.boxes()[2].text.contains("disco lleno")) << dialogos.boxes()[2].text.toStdString();
    // Inscription 30 has an end date and does not count; the 1 is the original inscription, still
    // open, so the failure did not leave it closed without a successor.
    EXPECT_EQ(baseDatos().scalar("SELECT count(*) FROM INSCRIPCIONES WHERE NRO_DOC = '102' AND FECHA_HASTA IS NULL")
                  .toInt(),
              1);
}

TEST_F(ReubicarAlumnos, AFoodServiceThatCannotBeCopiedIsToldAndTheStudentStillMoves)
{
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                        "VALUES (2, 53, '2024-03-01')");
    // The food service needs a code from SAE that is in force; without one the test stops here
    // instead of failing later for another reason.
    const QVariant vigente = baseDatos().scalar("SELECT min(CODIGO) FROM SAE WHERE CODIGOVIGENTE <> 0");
    ASSERT_FALSE(vigente.isNull());
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (?, 2)", {vigente});
    // Again after the row it would block: from here on, copying the service to the new inscription
    // fails.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON ALUMNO_SAE BEGIN SELECT RAISE(ABORT, 'sin lugar'); END");
    abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirReubicar = [](qint32) { return SeccionElegida{.idSeccion = 2}; };
    dialogos.answer(ui::MessageResult::Yes);
    // Two boxes follow the confirmation: the error about the service, then the one saying the
    // operation was done.
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        clickButton(d, "BTN_secciones_destino");
        findByName<QLineEdit>(d, "MSKED_fecha_reubica").setText("10/06/2024");
        findByName<ui::DataGrid>(d, "DBG_alumnos_areubicar").setCurrentRow(0);  // PEÑA
        clickButton(d, "BTN_agregar");
        clickButton(d, "BTN_salir");
        return 0;
    });
    abridoresAlumnos().F_Reubicar_Alumnos.abrir(1, -1);
    baseDatos().execute("DROP TRIGGER falla");
    ASSERT_EQ(dialogos.boxes().size(), 3);
    EXPECT_EQ(dialogos.boxes()[1].title, kTituloError);
    EXPECT_TRUE(dialogos.texts()[1].contains("sin lugar")) << dialogos.texts()[1].toStdString();
    EXPECT_EQ(dialogos.texts()[2], kOperacionRealizada);
    // Ordered by inscription, the last row is the new one: open in section 2 and with its state,
    // although the service was not copied.
    EXPECT_EQ(inscripciones("102").last(), "2 2024-06-10   53 ");
}
