/*
 * Drives the window that keeps the history of a student's conditions and checks what it writes to
 * ESTADO_INSCRIPCION and ESTADO_COMPENSACION. Each test seeds rows with estado and areaPendiente,
 * queues the replies to the message boxes, scripts the dialog and only then opens it, by abrir, by
 * the search or by the graduates' branch. Afterwards estados and areas turn the tables into short
 * strings that are compared whole, so an extra or a missing row fails too. The order of the
 * message texts matters as much as the rows, because it shows which check runs before which.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/CambiosVentana.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "support/RecorridoTeclado.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace {

using CondicionAlumno = EscuelaConAlumnos;

// The history of inscription `id`: state, start, end and comment of each row, oldest first.
QStringList estados(int id)
{
    QStringList filas;
    // Two states may start on the same day; rowid then keeps them in the order they were inserted.
    for (db::Recordset rs = baseDatos().openRecordset(
             "SELECT ID_ESTADO, FECHA_ESTADO_DESDE, FECHA_ESTADO_HASTA, COMENT_ESTADO FROM ESTADO_INSCRIPCION "
             "WHERE ID_INSCRIPCION = ? ORDER BY FECHA_ESTADO_DESDE, rowid",
             {id});
         !rs.eof(); rs.moveNext())
    {
        // Empty columns are skipped, so an open state without comment reads "51 2024-03-01" and a
        // closed one "56 2024-03-01 2024-07-01". A comment on an open state follows the start date
        // directly.
        QStringList valores;
        for (int i = 0; i < 4; ++i)
            if (!rs.value(i).toString().isEmpty())
                valores << rs.value(i).toString();
        filas << valores.join(' ');
    }
    return filas;
}

// Pending areas of inscription `id`: area, state and exam date.
QStringList areas(int id)
{
    QStringList filas;
    // trimmed drops the blank left by a missing exam date: a pending area reads "2 56", an
    // approved one "2 56 2024-07-12".
    for (db::Recordset rs = baseDatos().openRecordset("SELECT ID_AREA_EGB, ID_ESTADO, FECHA_HASTA FROM "
                                                      "ESTADO_COMPENSACION WHERE ID_INSCRIPCION = ? ORDER BY ID_AREA_EGB",
                                                      {id});
         !rs.eof(); rs.moveNext())
        filas << (rs.value(0).toString() + " " + rs.value(1).toString() + " " + rs.value(2).toString()).trimmed();
    return filas;
}

// Without `hasta` the state is open: the invalid QVariant is replaced by the database null, not
// stored as an empty text.
void estado(int id, int idEstado, const char* desde, const QVariant& hasta = QVariant())
{
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, "
                        "FECHA_ESTADO_HASTA) VALUES (?, ?, ?, ?)",
                        {id, idEstado, QString(desde), hasta.isValid() ? hasta : db::nullValue()});
}

void areaPendiente(int id, int idEstado, int idArea, const char* desde)
{
    // FECHA_HASTA is left out of the insert, which is what makes the area pending until an exam
    // date is saved.
    baseDatos().execute("INSERT INTO ESTADO_COMPENSACION (ID_INSCRIPCION, ID_ESTADO, ID_AREA_EGB, FECHA_DESDE) "
                        "VALUES (?, ?, ?, ?)",
                        {id, idEstado, idArea, QString(desde)});
}

void escribir(QDialog& d, const char* caja, const QString& texto)
{
    // Sets the text without key events, so Qt does not emit textEdited; the test of unsaved
    // changes uses teclear instead.
    findByName<QLineEdit>(d, caja).setText(texto);
}

// ASSERT_GE may only stand in a function that returns void, and it leaves just this helper: the
// calling script goes on with nothing selected.
void condicion(QDialog& d, const QString& texto)
{
    auto& c = findByName<QComboBox>(d, "DBCEstadosAnuales");
    c.setCurrentIndex(c.findText(texto));
    ASSERT_GE(c.currentIndex(), 0) << texto.toStdString();
}

bool visible(QDialog& d, const char* control)
{
    // isVisibleTo asks whether the control would show if the dialog did, so a hidden frame hides
    // its children here even while the dialog itself is not on screen.
    return findByName<QWidget>(d, control).isVisibleTo(&d);
}

const QString kReemplazo = "El último estado se cambiará por el seleccionado.¿Desea continuar?";

}  // namespace

// Takes one save through each refusal in the order of the checks: condition, date given, date
// valid, school year. The question whether to replace comes next and the comparison with the
// current state last, which is why the question appears three times among the texts.
TEST_F(CondicionAlumno, ReplacingTheConditionChecksItAndLeavesOneOpenState)
{
    estado(1, 51, "2024-03-01");
    // Four refusals, Yes and the refusal of the early date, then No, then Yes: eight replies for
    // eight texts.
    dialogos.answer(4, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::No);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "CONDICIÓN DEL ALUMNO");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_ALUMNO").text(), "D'ANGELO, MARÍA");
        EXPECT_FALSE(visible(d, "FRAME_ALTA_MOD_BAJA"));
        EXPECT_FALSE(visible(d, "DBGCompensacion"));
        comprobarTeclado(d, "DBG_ESTADOS_ALUMNO");
        // The model is taken once and read again after the save, so the test relies on the grid
        // refreshing this same model in place.
        auto& historia = *findByName<ui::DataGrid>(d, "DBG_ESTADOS_ALUMNO").queryModel();
        EXPECT_EQ(historia.data(historia.index(0, 0)).toString(), "INSCRIPTO");
        EXPECT_EQ(historia.data(historia.index(0, 1)).toString(), "01/03/2024");
        clickButton(d, "BTN_AGREGAR_ESTADO");
        EXPECT_TRUE(visible(d, "FRAME_ALTA_MOD_BAJA"));
        // The yearly conditions of the level, 99 left out.
        auto& combo = findByName<QComboBox>(d, "DBCEstadosAnuales");
        QStringList ofrecidas;
        for (int i = 0; i < combo.count(); ++i)
            ofrecidas << combo.itemText(i);
        EXPECT_EQ(ofrecidas, (QStringList{"CONTINÚA", "RECURSANTE", "REINSCRIPTO"}));
        clickButton(d, "BTN_GUARDAR");                       // no condition
        condicion(d, "RECURSANTE");
        clickButton(d, "BTN_GUARDAR");                       // no date
        // February has no day 31, so the box is complete but holds no date.
        escribir(d, "MSKED_FECHA_DESDE", "31/02/2024");
        clickButton(d, "BTN_GUARDAR");                       // invalid
        // A valid date that fails on its year alone: 2023 against the 2024 of the other dates.
        escribir(d, "MSKED_FECHA_DESDE", "01/06/2023");
        clickButton(d, "BTN_GUARDAR");                       // another year
        // 2024 is a leap year, so this day exists. It is the eve of the current state's
        // 01/03/2024, the latest date that is still too early.
        escribir(d, "MSKED_FECHA_DESDE", "29/02/2024");
        clickButton(d, "BTN_GUARDAR");                       // Yes, but before the current state
        escribir(d, "MSKED_FECHA_DESDE", "01/03/2024");
        escribir(d, "TX_COMENTARIO", "vuelve a cursar");
        clickButton(d, "BTN_GUARDAR");                       // No
        // After No the frame stays open with what was typed, so the next click saves the same
        // values without typing them again.
        EXPECT_TRUE(visible(d, "FRAME_ALTA_MOD_BAJA"));
        clickButton(d, "BTN_GUARDAR");                       // the same day is accepted
        EXPECT_FALSE(visible(d, "FRAME_ALTA_MOD_BAJA"));
        // Still one row: the new condition took the place of INSCRIPTO and was not added after it.
        EXPECT_EQ(historia.rowCount(), 1);
        EXPECT_EQ(historia.data(historia.index(0, 0)).toString(), "RECURSANTE");
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    abridoresAlumnos().F_ESTADOS_INSCR.abrir(1, 28, 2802, "D'ANGELO, MARÍA");
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Debe seleccionar la condición a la cual cambia el alumno",
                           "Debe ingresar la fecha de comienzo de la condición",
                           "Debe ingresar una fecha de comienzo de la condición correcta",
                           "El año de la fecha de comienzo de la condición debe coincidir con el año lectivo actual.",
                           kReemplazo, "La fecha del cambio debe ser mayor a la fecha del ultimo estado", kReemplazo,
                           kReemplazo}));
    // State 51 is gone, and 53 has the typed date as its start, no end, and the comment.
    EXPECT_EQ(estados(1), QStringList{"53 2024-03-01 vuelve a cursar"});
}

// From 56 to 55: Yes to the first question adds 55 after 56; No and then Yes replaces 56 and its
// pending areas.
TEST_F(CondicionAlumno, PromotingAStudentWithPendingAreasAddsOrReplaces)
{
    // Each case holds the replies in order, then the history and the areas expected after them.
    // With Yes, 56 is closed on 2024-07-01, the day 55 starts, and area 2 stays pending; with No
    // and Yes only 55 is left and the areas are empty.
    const struct {
        std::vector<ui::MessageResult> respuestas;
        QStringList historia;
        QStringList areas;
    } casos[] = {
        {{ui::MessageResult::Yes}, {"56 2024-03-01 2024-07-01", "55 2024-07-01"}, {"2 56"}},
        {{ui::MessageResult::No, ui::MessageResult::Yes}, {"55 2024-07-01"}, {}},
    };
    for (const auto& caso : casos) {
        // Both cases run in one test on the same database, so the rows left by the first must go
        // before the second is seeded.
        baseDatos().execute("DELETE FROM ESTADO_INSCRIPCION");
        baseDatos().execute("DELETE FROM ESTADO_COMPENSACION");
        estado(2, 56, "2024-03-01");
        areaPendiente(2, 56, 2, "2024-03-01");
        for (ui::MessageResult r : caso.respuestas)
            dialogos.answer(r);
        dialogos.driveModal([&](QDialog& d) {
            clickButton(d, "BTN_AGREGAR_ESTADO");
            condicion(d, "PROMOVIDO");
            escribir(d, "MSKED_FECHA_DESDE", "01/07/2024");
            clickButton(d, "BTN_GUARDAR");
            clickButton(d, "BTN_CERRAR");
            return 0;
        });
        abridoresAlumnos().F_ESTADOS_INSCR.abrir(2, 6, 2, "PEÑA, JUAN");
        EXPECT_EQ(estados(2), caso.historia);
        EXPECT_EQ(areas(2), caso.areas);
    }
    // The dialog service is shared by both cases and its texts add up: one question from the
    // first, two from the second.
    EXPECT_EQ(dialogos.texts(), (QStringList{"El alumno pasará a tener estado PROMOVIDO.¿Desea continuar?",
                                             "El alumno pasará a tener estado PROMOVIDO.¿Desea continuar?",
                                             kReemplazo}));
}

// Approving areas one by one leaves the state alone until none is pending; the last approval
// closes 56 and opens 55 by itself, with no question asked.
TEST_F(CondicionAlumno, ApprovingTheLastPendingAreaPromotesTheStudent)
{
    // An older, closed state, so that choosing the latest one at opening differs from choosing the
    // first row.
    estado(2, 59, "2023-03-01", "2024-03-01");
    estado(2, 56, "2024-03-01");
    areaPendiente(2, 56, 1, "2024-03-01");
    areaPendiente(2, 56, 2, "2024-03-01");
    // For the missing date, the early date and the notice of promotion. Saving the first of the
    // two areas shows no box and so takes no reply.
    dialogos.answer(3, ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        // The latest state is chosen, and with it its pending areas.
        EXPECT_EQ(findByName<ui::DataGrid>(d, "DBG_ESTADOS_ALUMNO").currentRow(), 1);
        for (const char* control : {"lblAreaPendientes", "DBGCompensacion", "MSKED_FECHA_APRUEBA",
                                    "BTN_GUARDAR_APROBO_AREA_EGB"})
            EXPECT_TRUE(visible(d, control)) << control;
        for (const char* control : {"BTN_GUARDAR_APROBO_AREAEGRESADO", "BTN_AREAEGRESADO_POLIMODAL"})
            EXPECT_FALSE(visible(d, control)) << control;
        auto& areasGrilla = findByName<ui::DataGrid>(d, "DBGCompensacion");
        EXPECT_EQ(areasGrilla.queryModel()->data(areasGrilla.queryModel()->index(0, 0)).toString(),
                  "PRÁCTICAS DEL LENGUAJE");
        clickButton(d, "BTN_GUARDAR_APROBO_AREA_EGB");       // no date
        // The very day the area started. The exam has to be later than that, so an equal date is
        // refused.
        escribir(d, "MSKED_FECHA_APRUEBA", "01/03/2024");
        clickButton(d, "BTN_GUARDAR_APROBO_AREA_EGB");       // not after the area's start
        escribir(d, "MSKED_FECHA_APRUEBA", "10/07/2024");
        clickButton(d, "BTN_GUARDAR_APROBO_AREA_EGB");       // one of two: nothing more
        // Area 2 is still pending, so no third state has been added.
        EXPECT_EQ(estados(2).size(), 2);
        // The approved area stays in the list as row 0, so the second one has to be chosen before
        // saving.
        areasGrilla.setCurrentRow(1);
        escribir(d, "MSKED_FECHA_APRUEBA", "12/07/2024");
        clickButton(d, "BTN_GUARDAR_APROBO_AREA_EGB");
        // The new state is the latest one: it has no areas.
        EXPECT_FALSE(visible(d, "DBGCompensacion"));
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    abridoresAlumnos().F_ESTADOS_INSCR.abrir(2, 6, 2, "PEÑA, JUAN");
    EXPECT_EQ(dialogos.texts(), (QStringList{"Debe ingresar la fecha de examen",
                                             "La fecha de examen debe ser posterior a la del último estado",
                                             "El alumno aprobo todos los compensatorios. Ahora es promovido"}));
    // The last exam sets the date: 12/07 closes 56 and opens 55, although area 1 was passed on
    // 10/07.
    EXPECT_EQ(estados(2), (QStringList{"59 2023-03-01 2024-03-01", "56 2024-03-01 2024-07-12",
                                       "55 2024-07-12 Aprobo compensatorio"}));
    // Each area keeps its own exam date and goes on under state 56, where it was pending.
    EXPECT_EQ(areas(2), (QStringList{"1 56 2024-07-10", "2 56 2024-07-12"}));
}

// The branch opens the condition of a graduate without "&Cambiar": his areas are approved
// (state 1) or he is made a definitive graduate (state 2).
TEST_F(CondicionAlumno, GraduateModeApprovesAreasAndCurricularSpaces)
{
    // State 1 with a single pending area, so one approval is enough to reach the definitive state
    // 4.
    estado(1, 1, "2024-12-01");
    areaPendiente(1, 1, 3, "2024-12-01");
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_FALSE(visible(d, "BTN_AGREGAR_ESTADO"));
        // With no condition to change to, the list is left empty as well as the button hidden.
        EXPECT_EQ(findByName<QComboBox>(d, "DBCEstadosAnuales").count(), 0);
        EXPECT_TRUE(visible(d, "BTN_GUARDAR_APROBO_AREAEGRESADO"));
        EXPECT_FALSE(visible(d, "BTN_GUARDAR_APROBO_AREA_EGB"));
        comprobarTeclado(d, "DBG_ESTADOS_ALUMNO");
        escribir(d, "MSKED_FECHA_APRUEBA", "20/12/2024");
        clickButton(d, "BTN_GUARDAR_APROBO_AREAEGRESADO");
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    escuela->abrirCondicionEgresado(1, "D'ANGELO, MARÍA");
    // Same pattern as a promotion: the exam date ends state 1 and starts state 4, with the comment
    // of the approved areas.
    EXPECT_EQ(estados(1), (QStringList{"1 2024-12-01 2024-12-20", "4 2024-12-20 Aprobo compensatorio"}));

    // The second half uses inscription 2 and state 2, which has no areas: the date is typed in its
    // own box and one button makes the change.
    estado(2, 2, "2024-12-01");
    // No ends the first click. Each of the other four takes a Yes for the question and an Ok for
    // what follows: missing date, early date, success, already definitive.
    dialogos.answer(ui::MessageResult::No);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_TRUE(visible(d, "BTN_AREAEGRESADO_POLIMODAL"));
        EXPECT_FALSE(visible(d, "DBGCompensacion"));
        escribir(d, "MSKED_FECHA_POLIMODAL", "20/12/2024");
        clickButton(d, "BTN_AREAEGRESADO_POLIMODAL");        // No
        // The question is asked before the date is looked at, so even an empty box brings it up
        // first.
        escribir(d, "MSKED_FECHA_POLIMODAL", "");
        clickButton(d, "BTN_AREAEGRESADO_POLIMODAL");        // no date
        escribir(d, "MSKED_FECHA_POLIMODAL", "30/11/2024");
        clickButton(d, "BTN_AREAEGRESADO_POLIMODAL");        // before the graduation
        escribir(d, "MSKED_FECHA_POLIMODAL", "20/12/2024");
        clickButton(d, "BTN_AREAEGRESADO_POLIMODAL");
        // Going back to the closed state 2 does not allow a second graduation: the inscription
        // already has state 4, and the later date 21/12 changes nothing.
        findByName<ui::DataGrid>(d, "DBG_ESTADOS_ALUMNO").setCurrentRow(0);
        escribir(d, "MSKED_FECHA_POLIMODAL", "21/12/2024");
        clickButton(d, "BTN_AREAEGRESADO_POLIMODAL");        // already a definitive graduate
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    escuela->abrirCondicionEgresado(2, "PEÑA, JUAN");
    // State 4 carries no comment here, unlike the one reached by approving areas.
    EXPECT_EQ(estados(2), (QStringList{"2 2024-12-01 2024-12-20", "4 2024-12-20"}));
    // The texts of both dialogs are in one list; the first belongs to the approval of inscription
    // 1 and is compared apart.
    EXPECT_EQ(dialogos.texts().mid(1),
              (QStringList{"El alumno pasará a egresado definitivo.¿Desea continuar?",
                           "El alumno pasará a egresado definitivo.¿Desea continuar?",
                           "Debe ingresar la fecha de examen",
                           "El alumno pasará a egresado definitivo.¿Desea continuar?",
                           "La fecha del cambio debe ser mayor a la fecha del ultimo estado",
                           "El alumno pasará a egresado definitivo.¿Desea continuar?",
                           "El alumno aprobo todos los compensatorios. Ahora es agresado definitivo",
                           "El alumno pasará a egresado definitivo.¿Desea continuar?",
                           "El alumno ya es egresado definitivo"}));
    EXPECT_EQ(dialogos.texts().first(), "El alumno aprobo todos los compensatorios. Ahora es egresado definitivo");
}

// From the menu: the student chosen in the search, with his level and year of study.
TEST_F(CondicionAlumno, TheSearchLeadsToTheChosenInscription)
{
    estado(2, 59, "2024-03-01");
    // Stands in for the search window and returns the student at once. Level 6 and year 2 are the
    // values other tests pass to abrir directly. The designated initializers must follow the order
    // in which the fields are declared.
    abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirCondicion = [] {
        return AlumnoElegido{.idInscripcion = 2, .idSeccion = 2, .apellido = "PEÑA", .nombre = "JUAN", .nivel = 6,
                             .anioEstudio = 2, .ciclo = 0};
    };
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_ALUMNO").text(), "PEÑA, JUAN");
        EXPECT_EQ(findByName<ui::DataGrid>(d, "DBG_ESTADOS_ALUMNO").queryModel()->rowCount(), 1);
        // Level 6 offers four conditions, where level 28 offers three: the level returned by the
        // search reaches the list.
        EXPECT_EQ(findByName<QComboBox>(d, "DBCEstadosAnuales").count(), 4);
        return 0;
    });
    abridoresAlumnos().F_ESTADOS_INSCR.abrirBuscar();
}

// A change of condition typed and not saved is asked for on closing: No drops it, Sí saves it;
// a change opened and left empty, or cancelled, asks nothing.
TEST_F(CondicionAlumno, AChangeTypedAndNotSavedIsAskedForOnClosing)
{
    const QString pregunta = kPreguntaGuardarAlCerrar;
    const struct {
        ui::MessageResult respuesta;
        QStringList textos;
        QStringList historia;
    } casos[] = {
        {ui::MessageResult::No, {pregunta}, {"51 2024-03-01"}},
        {ui::MessageResult::Yes, {pregunta, kReemplazo}, {"53 2024-03-05 vuelve a cursar"}},
    };
    for (const auto& caso : casos) {
        // Names the reply in any failure, since both cases share the same checks.
        SCOPED_TRACE(int(caso.respuesta));
        baseDatos().execute("DELETE FROM ESTADO_INSCRIPCION");
        estado(1, 51, "2024-03-01");
        // A service of its own for each case, so its texts start empty and can be compared whole.
        ScriptedDialogService cajas;
        // Yes to saving leads to the usual question about replacing the last state, which needs a
        // second reply; No leads to nothing more.
        cajas.answer(caso.respuesta);
        if (caso.respuesta == ui::MessageResult::Yes)
            cajas.answer(ui::MessageResult::Yes);
        // Starts as true so that a script that never ran fails the check below instead of passing
        // it.
        bool abierta = true;
        cajas.driveModal([&](QDialog& d) {
            clickButton(d, "BTN_AGREGAR_ESTADO");
            // Opened and cancelled first: only the change typed afterwards may cause the question,
            // and it may be asked only once.
            clickButton(d, "BTN_CANCELAR");
            clickButton(d, "BTN_AGREGAR_ESTADO");
            // Two conditions begin with R; the key picks the first in the list, RECURSANTE, which
            // is stored as 53.
            teclear(d, "DBCEstadosAnuales", "R");
            // Only the digits are typed and the box supplies the slashes: 05032024 is saved as
            // 2024-03-05.
            teclear(d, "MSKED_FECHA_DESDE", "05032024");
            teclear(d, "TX_COMENTARIO", "vuelve a cursar");
            clickButton(d, "BTN_CERRAR");
            abierta = d.isVisible();
            return 0;
        });
        abridoresAlumnos().F_ESTADOS_INSCR.abrir(1, 28, 2802, "D'ANGELO, MARÍA");
        EXPECT_FALSE(abierta);
        EXPECT_EQ(cajas.texts(), caso.textos);
        EXPECT_EQ(estados(1), caso.historia);
    }
}
