/*
 * Checks what closing a window over unsaved answers asks, and what ends up in the database
 * afterwards. kCuestionarios describes the questionnaires as data and callbacks, and the tests
 * loop over it, so a new entry is run by those loops without further code. A driver handed to
 * driveModal acts on the window while abrir shows it modally, so it has to be queued before abrir
 * is called. In the same way, the answer to a message box is queued before the click or key that
 * raises the box.
 */
#include "PerfilDePrueba.h"

#include "data/Mdb.h"
#include "core/CambiosVentana.h"
#include "core/ModuleMensajes.h"
#include "profile/F_DATOS_DIRECTOR.h"
#include "profile/F_ESTADO_BIBLIOTECA.h"
#include "profile/F_MEDIO_AMBIENTE.h"
#include "profile/F_OTROS_DATOS_ESTABLECIMIENTO.h"
#include "profile/F_PROGRAMAS.h"
#include "profile/OpcionesPerfil.h"
#include "support/PreguntaCambios.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using CerrarConCambios = PerfilDePrueba;

const QString kPregunta = kPreguntaGuardarAlCerrar;

// Looks the control up as QAbstractButton, so the same helper serves push buttons, check boxes and
// option buttons. click() does nothing on a disabled button, so a step that relies on it needs the
// button enabled.
void pulsar(QDialog& d, const QString& nombre)
{
    findByName<QAbstractButton>(d, nombre).click();
}

// A catalogue programme with its own dependency, chosen with the keys.
void elegirLectura(QDialog& d)
{
    constexpr int kLectura = 3;
    auto& catalogo = findByName<QComboBox>(d, "CbDenominacion");
    catalogo.setFocus();
    // Moves down one item at a time until the item's data is 3. The bound on count() ends the loop
    // if the programme is not in the list, and the assertion below then reports it.
    for (int i = 0; i < catalogo.count() && catalogo.currentData().toInt() != kLectura; ++i)
        QTest::keyClick(&catalogo, Qt::Key_Down);
    // A failed ASSERT returns only from this helper; the calling driver goes on with whatever
    // programme is selected.
    ASSERT_EQ(catalogo.currentData().toInt(), kLectura);
}

// One questionnaire: how it opens, a change its save still refuses, what completes it, and
// the rows a save writes; its save button.
struct Cuestionario {
    const char* nombre;
    std::function<void()> abrir;
    // Has to leave the questionnaire changed but incomplete, so that answering Sí runs into
    // rechazo. completar then carries on from that state in the same window.
    std::function<void(QDialog&)> empezar;
    QString rechazo;
    std::function<void(QDialog&)> completar;
    QString exito;
    // A count query, compared with 0 while nothing may be stored and expected above 0 after the
    // save.
    const char* filas;
    const char* tabla;
    // Entries that leave this out are saved with BtnGuardar; the library and the programmes name
    // their own button.
    const char* guardar = "BtnGuardar";
};

// The texts are compared whole, so the space at the end of the programmes' refusal counts. The
// array lives as long as the program, which lets the tests below keep references to its entries
// inside callbacks.
const Cuestionario kCuestionarios[] = {
    {"library", [] { F_ESTADO_BIBLIOTECA().abrir(); }, [](QDialog& d) { pulsar(d, "Option1_0"); },
     "Debe contestar todas las preguntas.", [](QDialog& d) { pulsar(d, "Option1_1"); },
     kDatosGuardados, "SELECT COUNT(*) FROM BIBLIOTECA", "BIBLIOTECA", "BtnGuardarEstado"},
    {"environment", [] { F_MEDIO_AMBIENTE().abrir(); }, [](QDialog& d) { pulsar(d, "chkProyecto_1"); },
     preguntaSinContestar(3), [](QDialog& d) { pulsar(d, "chkSalud_1"); },
     kDatosGuardados, "SELECT COUNT(*) FROM MEDIO_AMBIENTE", "MEDIO_AMBIENTE"},
    {"IT equipment", [] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); }, [](QDialog& d) { pulsar(d, "optTelevisor_1"); },
     preguntaSinContestar(1),
     [](QDialog& d) {
         for (const char* o : {"optVideo", "optMultimedia", "optScanner", "optWebcam", "optLectora"})
             pulsar(d, QString::fromLatin1(o) + "_1");
         pulsar(d, "optComputadora_1");
         pulsar(d, "optLaboratorio_1");
     },
     kDatosGuardados, "SELECT COUNT(*) FROM EQUIPAMIENTO_INFORMATICO",
     "EQUIPAMIENTO_INFORMATICO"},
    {"programmes", [] { F_PROGRAMAS().abrir(); },
     [](QDialog& d) {
         pulsar(d, "BtnAgregar");
         elegirLectura(d);
     },
     "Debe ingresar la cantidad de destinatarios. ",
     [](QDialog& d) { QTest::keyClicks(&findByName<QLineEdit>(d, "TbComunidad"), "5"); },
     "El Programa - Plan se agregó con éxito", "SELECT COUNT(*) FROM PROGRAMAS", "PROGRAMAS", "BtnAceptar"},
};

}  // namespace

TEST_F(CerrarConCambios, EachQuestionnaireAsksBeforeClosingOverWhatWasNotSaved)
{
    for (const Cuestionario& c : kCuestionarios) {
        SCOPED_TRACE(c.nombre);
        // A new service for each questionnaire, so that texts() at the end holds the boxes of this
        // pass alone.
        ScriptedDialogService guion;
        // Untouched: closes without a word. Changed: No closes and writes nothing.
        guion.driveModal([&](QDialog& d) {
            pulsar(d, "BtnCerrar");
            EXPECT_FALSE(d.isVisible());
            return 0;
        });
        c.abrir();
        guion.driveModal([&](QDialog& d) {
            c.empezar(d);
            // Queued before Escape because the question appears while the key is being handled.
            guion.answer(ui::MessageResult::No);
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
            return 0;
        });
        c.abrir();
        // Nothing in this test has written to the table yet, so a row here could only come from
        // closing with No.
        EXPECT_EQ(baseDatos().scalar(c.filas).toInt(), 0);
        // Sí with a save that refuses keeps the window and what was typed; completed, Sí saves it.
        guion.driveModal([&](QDialog& d) {
            c.empezar(d);
            // Two boxes follow one click: Yes goes to the question and the plain answer to the
            // refusal of the incomplete save.
            guion.answer(ui::MessageResult::Yes);
            guion.answer();
            pulsar(d, "BtnCerrar");
            EXPECT_TRUE(d.isVisible());
            c.completar(d);
            // The question comes again because the refused save left the changes pending; the
            // second answer closes the success message.
            guion.answer(ui::MessageResult::Yes);
            guion.answer();
            pulsar(d, "BtnCerrar");
            EXPECT_FALSE(d.isVisible());
            return 0;
        });
        c.abrir();
        // The first visit adds no text, the second adds the question answered No, and the third
        // adds question, refusal, question and success: five in that order. An extra or missing
        // box in any visit breaks the comparison.
        EXPECT_EQ(guion.texts(), (QStringList{kPregunta, kPregunta, c.rechazo, kPregunta, c.exito}));
        EXPECT_GT(baseDatos().scalar(c.filas).toInt(), 0);
    }
}

// Every answer to the question, from each way of closing: Cancelar and the box closed keep the
// questionnaire as answered; a save that fails keeps it too.
TEST_F(CerrarConCambios, EachQuestionnaireKeepsWhatWasAnsweredUnlessToldOtherwise)
{
    for (const Cuestionario& c : kCuestionarios)
        comprobarRespuestas(dialogos, {.nombre = c.nombre,
                                       .abrir = c.abrir,
                                       .cambiar =
                                           [&c](QDialog& d) {
                                               // Both steps run, so the questionnaire is complete
                                               // and its save gets past the refusal for missing
                                               // answers.
                                               c.empezar(d);
                                               c.completar(d);
                                           },
                                       .guardado = QStringLiteral("SELECT * FROM ") + c.tabla,
                                       .tablaQueFalla = c.tabla});
}

// What a successful save wrote is nothing left to save: closing the director's window or a
// questionnaire right after asks nothing.
TEST_F(CerrarConCambios, AfterASaveClosingAsksNothing)
{
    struct Ventana {
        const char* nombre;
        std::function<void()> abrir;
        std::function<void(QDialog&)> llenar;
        const char* guardar;
        QString exito;
        // Table names separated by one space; they are split below to empty each table in turn.
        QString tablas;
    };
    QList<Ventana> ventanas = {{"director", [] { F_DATOS_DIRECTOR().abrir(); },
                                [](QDialog& d) {
                                    teclear(d, "MSKED_NRO_DOC", "20123456");
                                    teclear(d, "TX_apellido", "GÓMEZ");
                                    teclear(d, "TX_nombre", "LUIS");
                                    teclear(d, "cb_sexo", "M");
                                    teclear(d, "TX_TELEFONO", "4455");
                                    // Makes the director the responsible too, so the responsible's
                                    // own boxes can stay blank.
                                    pulsar(d, "chk_vantora");
                                },
                                "BtnGuardar", kDatosGuardados,
                                "ESTABLECIMIENTO_PERSONAL PERSONAL"}};
    for (const Cuestionario& c : kCuestionarios)
        ventanas.append({c.nombre, c.abrir,
                         [&c](QDialog& d) {
                             c.empezar(d);
                             c.completar(d);
                         },
                         c.guardar, c.exito, c.tabla});
    for (const Ventana& v : ventanas)
        comprobarCierreSinPregunta(
            dialogos, v.nombre, v.abrir,
            [&](QDialog& d) {
                v.llenar(d);
                // Closes the success message, so closing the window afterwards starts with no
                // answer left over from the save.
                dialogos.answer();
                pulsar(d, v.guardar);
                EXPECT_EQ(ultimoMensaje(), v.exito);
            },
            [&v] {
                // For the director this runs two deletes, ESTABLECIMIENTO_PERSONAL first and
                // PERSONAL second.
                for (const QString& tabla : v.tablas.split(' '))
                    baseDatos().execute("DELETE FROM " + tabla);
            });
}

TEST_F(CerrarConCambios, ARecipientCountLeftBlankIsStoredAndShownAsNotGiven)
{
    conVentana([] { F_PROGRAMAS().abrir(); },
               [&](QDialog& d) {
                   pulsar(d, "BtnAgregar");
                   elegirLectura(d);
                   QTest::keyClicks(&findByName<QLineEdit>(d, "TbComunidad"), "5");
                   dialogos.answer();
                   pulsar(d, "BtnAceptar");
                   // Selecting the row makes the window show the stored programme, so the text
                   // checked next describes what was saved.
                   findByName<QListWidget>(d, "LbProgramas").setCurrentRow(0);
                   EXPECT_EQ(findByName<QLineEdit>(d, "TbDestinatarios").text(), "Matrícula:    Comunidad: 5");
               });
    // TbComunidad got 5 and the other count was never typed: "-/5" means MATRICULA is Null, not 0.
    EXPECT_EQ(filas("SELECT MATRICULA, COMUNIDAD FROM PROGRAMAS WHERE CLAVE = ?", {kClave}), QStringList{"-/5"});
}
