/*
 * Runs the grade and condition windows through comprobarRespuestas, one PasoQuePregunta per
 * situation. A step says how to open the window and what to type, which query shows what is
 * stored, which table its failing save concerns and, where the question is not the one of closing,
 * what raises it and how to tell that the window went on. The steps share one database and one
 * dialog script, so each brings a preparar that puts its table back to a known state; without it
 * the rows saved by one answer would blur the next comparison.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "data/Mdb.h"
#include "platform/ui/SqlModels.h"
#include "support/PreguntaCambios.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>

// What the grades and the condition of a student do with what was typed and not saved, on every
// answer to their questions.

namespace {

using CambiosSinGuardar = EscuelaConAlumnos;
using ui::MessageResult;

// Empties the whole table and not one student's rows, because the section steps type grades for
// more than one student and compare every row of it.
void sinNotas()
{
    baseDatos().execute("DELETE FROM CALIFICACIONES");
}

// The area the section's grades show.
int area(QDialog& d)
{
    return ui::comboBoundValue(&findByName<QComboBox>(d, "DBC_areas")).toInt();
}

}  // namespace

TEST_F(CambiosSinGuardar, GradesAndAConditionTypedAndNotSavedAreKeptUnlessTheAnswerDropsThem)
{
    // Written by cambiar and read by siguio of the same step, both by reference, so it must
    // outlive the array and the loop that runs it.
    int areaAntes = 0;
    const PasoQuePregunta pasos[] = {
        {.nombre = "a student's grades, closing",
         .abrir = [] { abridoresAlumnos().F_CALIFIC_EGB.abrir(1, 2); },
         .cambiar = [](QDialog& d) { teclear(d, "tx_2Calif", "9"); },
         .guardado = "SELECT * FROM CALIFICACIONES",
         .tablaQueFalla = "CALIFICACIONES",
         .preparar = sinNotas},
        // Two students' grades typed, then another area chosen with the keys.
        {.nombre = "a section's grades, another area",
         .abrir = [] { abridoresAlumnos().F_CALIFIC_EGB_SECCION.abrir(1); },
         .cambiar =
             [&areaAntes](QDialog& d) {
                 // Taken again each time the change is typed, so siguio compares with the area of
                 // this opening and not with one left by an earlier answer.
                 areaAntes = area(d);
                 teclear(d, "tx_1Calif", "9");
                 auto& tabla = findByName<QWidget>(d, "dbg_calificaciones");
                 tabla.setFocus();
                 // Down on the grid moves to the next student's row, so the second 9 belongs to
                 // another student and the pending change covers two rows.
                 QTest::keyClick(&tabla, Qt::Key_Down);
                 teclear(d, "tx_1Calif", "9");
             },
         .guardado = "SELECT * FROM CALIFICACIONES ORDER BY ID_INSCRIPCION, ID_AREA, ID_MOMENTO",
         .tablaQueFalla = "CALIFICACIONES",
         .pregunta = "¿Desea guardar los cambios antes de cambiar de área?",
         .dar =
             [](QDialog& d) {
                 auto& areas = findByName<QComboBox>(d, "DBC_areas");
                 areas.setFocus();
                 // Down on the closed list picks the area below the shown one. It needs such an
                 // area: on the last one nothing would change and no question would come.
                 QTest::keyClick(&areas, Qt::Key_Down);
             },
         .siguio = [&areaAntes](QDialog& d) { return area(d) != areaAntes; },
         .preparar = sinNotas},
        {.nombre = "a section's grades, closing",
         .abrir = [] { abridoresAlumnos().F_CALIFIC_EGB_SECCION.abrir(1); },
         .cambiar = [](QDialog& d) { teclear(d, "tx_final", "9"); },
         .guardado = "SELECT * FROM CALIFICACIONES ORDER BY ID_INSCRIPCION, ID_AREA, ID_MOMENTO",
         .tablaQueFalla = "CALIFICACIONES",
         .preparar = sinNotas},
        // The new condition replaces the last one once confirmed; a failure says what and why.
        {.nombre = "the condition of an inscription, closing",
         .abrir = [] { abridoresAlumnos().F_ESTADOS_INSCR.abrir(1, 28, 2802, "D'ANGELO, MARÍA"); },
         .cambiar =
             [](QDialog& d) {
                 clickButton(d, "BTN_AGREGAR_ESTADO");
                 teclear(d, "DBCEstadosAnuales", "R");
                 // Only the digits are typed: 05032024 stands for 05/03/2024, four days after the
                 // condition that preparar stores.
                 teclear(d, "MSKED_FECHA_DESDE", "05032024");
                 teclear(d, "TX_COMENTARIO", "vuelve a cursar");
             },
         .guardado = "SELECT * FROM ESTADO_INSCRIPCION ORDER BY rowid",
         .tablaQueFalla = "ESTADO_INSCRIPCION",
         .alGuardar = {MessageResult::Yes},
         .alFallar = {MessageResult::Yes, MessageResult::Ok, MessageResult::Ok},
         .preparar =
             [] {
                 // Leaves inscription 1 with a single condition, 51 since 2024-03-01, so any
                 // difference in the rows comes from the answer given.
                 baseDatos().execute("DELETE FROM ESTADO_INSCRIPCION");
                 baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, "
                                     "FECHA_ESTADO_DESDE) VALUES (1, 51, '2024-03-01')");
             }},
    };
    for (const PasoQuePregunta& paso : pasos)
        comprobarRespuestas(dialogos, paso);
}
