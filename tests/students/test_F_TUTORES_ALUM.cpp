/*
 * Tests the window, and the panel it shares with the temporary inscription, where a student's
 * relatives or tutors are recorded, assigned, modified and removed. Most tests insert tutors
 * straight into the database, queue the box answers in order, run a script inside the modal window
 * and then read TUTOR and TUTOR_ALUMNO. A tutor is identified by document type and number
 * together, and each link to a student carries a kinship, so one tutor can belong to several
 * students. The visible save button tells whether the person on screen is new, already recorded
 * but not linked, or already linked. The later tests deal with the question asked before unsaved
 * typing is dropped.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/CambiosVentana.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/ui/SqlModels.h"
#include "students/PanelTutores.h"
#include "support/PreguntaCambios.h"
#include "support/RecorridoTeclado.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using TutoresAlumno = EscuelaConAlumnos;
using ui::MessageResult;

// A recorded tutor, linked to the student of `nroAlu` with `parentesco` when one is given.
void agregarTutorDePrueba(const QString& tipo, const QString& nro, const QString& apellido, const QString& nombre,
                          const QString& nroAlu = {}, int parentesco = 0)
{
    // The fixed values matter to the tests that load a tutor: document state 2 shows as "MALO",
    // HASTA_ANIO as "3", and the nationality ARGENTINA clashes with a foreign passport.
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, NACIONALIDAD, VIVE_CON, "
                        "IDESTADODOC, ID_NIVEL_INSTRUC, HASTA_ANIO) VALUES (?, ?, ?, ?, 'ARGENTINA', 1, 2, 4, 3)",
                        {tipo, nro, apellido, nombre});
    // Without a student the tutor is recorded unlinked. The student's document type is fixed as
    // DNI.
    if (!nroAlu.isEmpty())
        baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, "
                            "ID_PARENTESCO) VALUES ('DNI', ?, ?, ?, ?)",
                            {nroAlu, tipo, nro, parentesco});
}

// "type:number:kinship" of MARÍA's (DNI 101) links, by kinship.
QStringList vinculos(const QString& nroAlu = "101")
{
    // Ordering by kinship makes the expected lists independent of the order in which links were
    // written.
    QStringList v;
    db::Recordset r = baseDatos().openRecordset("SELECT TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO FROM TUTOR_ALUMNO "
                                                "WHERE NRO_DOC_ALU = ? ORDER BY ID_PARENTESCO",
                                                {nroAlu});
    for (; !r.eof(); r.moveNext())
        v << r.value(0).toString() + ":" + r.value(1).toString() + ":" + r.value(2).toString();
    return v;
}

// Counts every recorded tutor, linked or not, so a tutor left behind by a failed save or a removal
// shows up here.
int tutores()
{
    return baseDatos().scalar("SELECT COUNT(*) FROM TUTOR").toInt();
}

// Opens MARÍA's tutor file and hands it to `usar`.
void abrirTutores(ScriptedDialogService& dialogos, const std::function<void(QDialog&)>& usar)
{
    // The script is handed over before the window opens and runs while abrir is blocked in it;
    // `usar` is copied into it.
    dialogos.driveModal([usar](QDialog& d) {
        usar(d);
        return 0;
    });
    abridoresAlumnos().F_TUTORES_ALUM.abrir("DNI", "101", "D'ANGELO, MARÍA");
}

// The type is set first because it decides whether a number can be typed: INDOCUMENTADO disables
// the box, and then `numero` is ignored.
void documento(QDialog& d, const QString& tipo, const QString& numero)
{
    auto& combo = findByName<QComboBox>(d, "CB_TIPO_DOC_TUTOR");
    combo.setCurrentIndex(combo.findText(tipo));
    auto& caja = findByName<QLineEdit>(d, "MSKED_NRO_DOC_TUTOR");
    if (!caja.isEnabled())
        return;
    caja.setText(numero);
    // setText does not emit editingFinished, which Qt sends on Enter or when the focus leaves.
    // Without this line the window would not react to the finished number, for instance by finding
    // a recorded tutor.
    emit caja.editingFinished();
}

// `parentesco` is the id bound to the combo's entry and not its position or text; 1 is shown as
// PADRE.
void persona(QDialog& d, const QString& apellido, const QString& nombre, int parentesco)
{
    findByName<QLineEdit>(d, "TX_Apellidos_Tutor").setFocus();
    findByName<QLineEdit>(d, "TX_Apellidos_Tutor").setText(apellido);
    findByName<QLineEdit>(d, "TX_Nombres_Tutor").setText(nombre);
    ui::setComboBoundValue(&findByName<QComboBox>(d, "DBCParentesco"), parentesco);
}

// Which of the three save buttons are visible, "+" when enabled: "nuevo+", "asignar", ...
QString guardar(QDialog& d)
{
    QStringList visibles;
    const std::pair<const char*, const char*> botones[] = {{"btnGuardarAgregarTutorParentesco", "nuevo"},
                                                           {"btnGuardarAgregarParentesco", "asignar"},
                                                           {"btnGuardarModificarTutorParentesco", "modificar"}};
    for (const auto& [nombre, modo] : botones) {
        auto& b = findByName<QPushButton>(d, nombre);
        // isHidden reads the button's own flag, whatever the state of the window around it. More
        // than one visible button would give a comma-separated list, so comparing with a single
        // word also proves that the other two are hidden.
        if (!b.isHidden())
            visibles << QString(modo) + (b.isEnabled() ? "+" : "");
    }
    return visibles.join(",");
}

// Chooses by code, with no mouse or key events; the tests about clicks and keys send real events
// instead.
void elegir(QDialog& d, int fila)
{
    auto& lista = findByName<QListWidget>(d, "DBLTutores");
    lista.setCurrentRow(fila);
}

}  // namespace

TEST_F(TutoresAlumno, ANewTutorIsRecordedAndLinkedToTheStudent)
{
    // One answer, for the box that confirms the save; the typing itself must raise none.
    dialogos.answer();
    abrirTutores(dialogos, [](QDialog& d) {
        comprobarTeclado(d, "CB_TIPO_DOC_TUTOR");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_ALUMNO_FLIAR").text(), "D'ANGELO, MARÍA");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_NOM_ESC").text(), "ESCUELA N° 2 PEÑA");
        // Without a document the button is visible but disabled; the number alone enables it,
        // before any name is given.
        EXPECT_EQ(guardar(d), "nuevo");
        documento(d, "DNI", "20123456");
        EXPECT_EQ(guardar(d), "nuevo+");
        // Typed in lower case on purpose for the checks below: the row must hold GÓMEZ, accent
        // included, and the street SAN MARTÍN.
        persona(d, "gómez", "pedro", 1);
        // An even level asks up to which year.
        auto& nivel = findByName<QComboBox>(d, "DBCNivelInstruccion");
        ui::setComboBoundValue(&nivel, 2);
        ASSERT_FALSE(findByName<QLineEdit>(d, "TX_hasta_anio").isHidden());
        findByName<QLineEdit>(d, "TX_hasta_anio").setText("5");
        // Position 2 is stored as IDESTADODOC 3, as the list counts from 0 and the ids from 1.
        findByName<QComboBox>(d, "cb_EstadoDoc").setCurrentIndex(2);
        findByName<QLineEdit>(d, "TX_domic_calle_tutor").setText("san martín");
        clickButton(d, "btnGuardarAgregarTutorParentesco");
        // After the save the form is ready for another new tutor, with the button disabled again
        // for lack of a document.
        EXPECT_EQ(guardar(d), "nuevo");
        auto& lista = findByName<QListWidget>(d, "DBLTutores");
        ASSERT_EQ(lista.count(), 1);
        EXPECT_EQ(lista.item(0)->text(), "GÓMEZ , PEDRO - PADRE");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{"Familiar/tutor agregado con éxito"});
    EXPECT_EQ(vinculos(), QStringList{"DNI:20123456:1"});
    db::Recordset r = baseDatos().openRecordset(
        "SELECT APELLIDO, NOMBRE, NACIONALIDAD, ID_NIVEL_INSTRUC, HASTA_ANIO, IDESTADODOC, DOMI_CALLE, VIVE_CON, "
        "ESJEFEHOGAR FROM TUTOR WHERE NRO_DOC = '20123456'");
    ASSERT_FALSE(r.eof());
    QStringList valores;
    for (int i = 0; i < 9; ++i)
        valores << r.value(i).toString();
    // In column order, 2 is the level, 5 the year reached and 3 the document state. Nationality,
    // VIVE_CON and ESJEFEHOGAR were not touched by the script and show what a new tutor starts
    // with.
    EXPECT_EQ(valores.join("|"), "GÓMEZ|PEDRO|ARGENTINA|2|5|3|SAN MARTÍN|true|false");
}

// Each refusal is the rule's message, and nothing is written.
TEST_F(TutoresAlumno, SavesThatBreakARuleAreRefused)
{
    struct Caso {
        const char* nombre;
        int vinculosPrevios;  // tutors MARÍA already has, kinships 3, 4, 5, 6
        QString tipo;
        QString numero;
        int parentesco;
        QString mensaje;  // empty: saved
    };
    // Each case breaks a single rule. The document F1234567 is refused for kinship 1 and accepted
    // for 5, which shows that the check on sex depends on the kinship and not on the document
    // alone.
    const Caso casos[] = {
        {"a fifth tutor", 4, "DNI", "20123456", 7, "El alumno ya tiene 4 familiares/tutores asignados"},
        {"a kinship taken", 1, "DNI", "20123456", 3, "El alumno ya tiene asignado un tutor con este parentesco"},
        {"a father with a woman's DNI", 0, "DNI", "F1234567", 1,
         kSexoFemeninoPorF},
        {"a mother with an LE", 0, "LE", "5123456", 2, kSexoMasculinoPorLE},
        {"a grandparent with the same DNI", 0, "DNI", "F1234567", 5, ""},
        {"a foreign passport for an Argentine", 0, "PASAPORTE EXTRANJERO", "A1234567", 3,
         "No puede seleccionar tipo de documento 'PASAPORTE EXTRANJERO' cuando la nacionalidad es 'ARGENTINA'."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts with no tutors; the links go before the tutors they refer to.
        baseDatos().execute("DELETE FROM TUTOR_ALUMNO");
        baseDatos().execute("DELETE FROM TUTOR");
        // Earlier tutors get documents 30000000, 30000001 and so on, with kinships from 3 up. Four
        // of them take 3 to 6, so the fifth tutor's 7 is free and only the limit can refuse him; a
        // single one takes 3, which the second case then asks for.
        for (int i = 0; i < c.vinculosPrevios; ++i)
            agregarTutorDePrueba("DNI", QString::number(30000000 + i), "PREVIO", "X", "101", 3 + i);
        dialogos.answer();
        abrirTutores(dialogos, [&](QDialog& d) {
            documento(d, c.tipo, c.numero);
            persona(d, "LÓPEZ", "ANA", c.parentesco);
            clickButton(d, "btnGuardarAgregarTutorParentesco");
        });
        // One `dialogos` serves the whole loop, so the text of the current case is the last one.
        EXPECT_EQ(dialogos.texts().last(), c.mensaje.isEmpty() ? "Familiar/tutor agregado con éxito" : c.mensaje);
        // The counts are what prove a refusal wrote nothing: only the case with an empty message
        // may add a tutor and a link.
        EXPECT_EQ(tutores(), c.vinculosPrevios + (c.mensaje.isEmpty() ? 1 : 0));
        EXPECT_EQ(vinculos().size(), c.vinculosPrevios + (c.mensaje.isEmpty() ? 1 : 0));
    }
}

// Undocumented tutors take the school's key and their initials, numbered when repeated.
TEST_F(TutoresAlumno, UndocumentedTutorsAreNumbered)
{
    dialogos.answer(3, MessageResult::Ok);
    abrirTutores(dialogos, [](QDialog& d) {
        // Three different kinships, since a repeated one would be refused before any number is
        // made up.
        for (int parentesco : {3, 4, 5}) {
            findByName<QPushButton>(d, "BTN_nuevo_tutor").click();
            documento(d, "INDOCUMENTADO", "");
            EXPECT_FALSE(findByName<QLineEdit>(d, "MSKED_NRO_DOC_TUTOR").isEnabled());
            persona(d, "GONZÁLEZ", "PEDRO", parentesco);
            // No number is needed to save: the type alone enables the button.
            EXPECT_EQ(guardar(d), "nuevo+");
            clickButton(d, "btnGuardarAgregarTutorParentesco");
        }
    });
    // The same person typed three times gives the same base, GON from the surname and PED from the
    // name after the school's key. The first takes it as it is and the repeated ones add #1 and
    // #2, so the document stays unique.
    EXPECT_EQ(vinculos(), (QStringList{"INDOCUMENTADO:1001PP0002_GONPED:3", "INDOCUMENTADO:1001PP0002_GONPED#1:4",
                                       "INDOCUMENTADO:1001PP0002_GONPED#2:5"}));
}

// Typing a recorded document: refused when he is already the student's tutor, offered for
// assignment otherwise.
TEST_F(TutoresAlumno, ARecordedTutorIsAssignedNotDuplicated)
{
    // PEÑA belongs only to student 102 and RUIZ already to 101, the student whose window is
    // opened: one for each answer the lookup can give.
    agregarTutorDePrueba("DNI", "20111111", "PEÑA", "CARLOS", "102", 1);
    agregarTutorDePrueba("DNI", "20222222", "RUIZ", "EVA", "101", 2);
    dialogos.answer();                     // already hers
    dialogos.answer(MessageResult::Yes);   // assign PEÑA
    dialogos.answer();
    abrirTutores(dialogos, [](QDialog& d) {
        documento(d, "DNI", "20222222");
        // The refused number is wiped, so the form does not stay on a tutor who is already linked;
        // trimmed() ignores blanks left in the box.
        EXPECT_EQ(findByName<QLineEdit>(d, "MSKED_NRO_DOC_TUTOR").text().trimmed(), "");
        documento(d, "DNI", "20111111");
        EXPECT_EQ(guardar(d), "asignar+");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_Apellidos_Tutor").text(), "PEÑA");
        // The values come from the recorded row, where the helper stored state 2 and year 3.
        EXPECT_EQ(findByName<QComboBox>(d, "cb_EstadoDoc").currentText(), "MALO");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_hasta_anio").text(), "3");
        // The document is locked while assigning, as it says which recorded tutor is being linked.
        EXPECT_FALSE(findByName<QComboBox>(d, "CB_TIPO_DOC_TUTOR").isEnabled());
        ui::setComboBoundValue(&findByName<QComboBox>(d, "DBCParentesco"), 1);
        // Assigning also saves what was changed on screen. The telephone goes to the tutor's one
        // row, so it changes for student 102 as well.
        findByName<QLineEdit>(d, "TX_domic_telef_tutor").setText("4555-1234");
        clickButton(d, "btnGuardarAgregarParentesco");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{"Ya existe este familiar/tutor para este alumno",
                                             "Ya existe un familiar/tutor con el tipo y número de documento.\r"
                                             "¿Quiere asignarlo a este alumno?",
                                             "Familiar/tutor asignado con éxito"}));
    EXPECT_EQ(vinculos(), (QStringList{"DNI:20111111:1", "DNI:20222222:2"}));
    // The link to the other student must survive the assignment.
    EXPECT_EQ(vinculos("102"), QStringList{"DNI:20111111:1"});
    EXPECT_EQ(baseDatos().scalar("SELECT TELEFONO FROM TUTOR WHERE NRO_DOC = '20111111'").toString(), "4555-1234");
    // Still the two tutors inserted above: assigning adds a link and no second row in TUTOR.
    EXPECT_EQ(tutores(), 2);
}

// Two tutors who share a number under different types stay apart: choosing, modifying and
// removing one never touches the other.
TEST_F(TutoresAlumno, ATutorIsHisTypeAndNumberTogether)
{
    // The same number twice: any query that looks at the number alone would mix up these two.
    agregarTutorDePrueba("DNI", "20333333", "ALBA", "JUAN", "101", 1);
    agregarTutorDePrueba("PASAPORTE EXTRANJERO", "20333333", "BRUNO", "LIA", "101", 2);
    dialogos.answer();                     // kinship of the other
    dialogos.answer();                     // modified
    abrirTutores(dialogos, [](QDialog& d) {
        // Rows count from 0, so this is the second tutor, BRUNO, whose passport shares ALBA's
        // number.
        elegir(d, 1);
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_Apellidos_Tutor").text(), "BRUNO");
        EXPECT_EQ(findByName<QComboBox>(d, "CB_TIPO_DOC_TUTOR").currentText(), "PASAPORTE EXTRANJERO");
        EXPECT_EQ(guardar(d), "modificar+");
        EXPECT_FALSE(findByName<QLineEdit>(d, "MSKED_NRO_DOC_TUTOR").isEnabled());
        // Kinship 1 is ALBA's, so this save is refused and the form stays open on BRUNO for the
        // next attempt.
        ui::setComboBoundValue(&findByName<QComboBox>(d, "DBCParentesco"), 1);
        clickButton(d, "btnGuardarModificarTutorParentesco");
        // Keeping her own kinship is allowed; the nationality lets her passport through.
        ui::setComboBoundValue(&findByName<QComboBox>(d, "DBCParentesco"), 2);
        auto& nacionalidad = findByName<QComboBox>(d, "CB_NACIONALIDAD");
        // The entry for another nationality lets the free text be used; that text, and not the
        // entry's name, is what is stored.
        nacionalidad.setCurrentIndex(nacionalidad.findText("OTRA NACIONALIDAD"));
        findByName<QLineEdit>(d, "TX_OTRA_NACIONALIDAD_TUTOR").setText("ITALIANA");
        findByName<QLineEdit>(d, "TX_Nombres_Tutor").setText("LÍA MARÍA");
        clickButton(d, "btnGuardarModificarTutorParentesco");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{"El alumno ya tiene asignado un tutor con este parentesco",
                                             "Familiar/tutor modificado con éxito"}));
    EXPECT_EQ(baseDatos().scalar("SELECT NOMBRE || '/' || NACIONALIDAD FROM TUTOR WHERE TIPO_DOC = 'PASAPORTE EXTRANJERO'")
                  .toString(),
              "LÍA MARÍA/ITALIANA");
    // The DNI's holder keeps his name, so the update was limited by type as well as number.
    EXPECT_EQ(baseDatos().scalar("SELECT NOMBRE FROM TUTOR WHERE TIPO_DOC = 'DNI'").toString(), "JUAN");

    // Removing the passport's holder leaves the DNI's.
    dialogos.answer(MessageResult::Yes);
    // The passport's holder has no other student, hence a second question, about deleting the
    // personal data.
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    abrirTutores(dialogos, [](QDialog& d) {
        elegir(d, 1);
        clickButton(d, "BTN_quitar_familiar");
        EXPECT_EQ(findByName<QListWidget>(d, "DBLTutores").count(), 1);
        // With the tutor gone the form goes back to recording a new one.
        EXPECT_EQ(guardar(d), "nuevo");
    });
    EXPECT_EQ(vinculos(), QStringList{"DNI:20333333:1"});
    EXPECT_EQ(tutores(), 1);
}

// A tutor of other students loses only his link; one left without students is deleted or
// kept as the user answers.
TEST_F(TutoresAlumno, RemovingATutorAsksBeforeDeletingHisData)
{
    const QString pregunta =
        "Usted va a eliminar un tutor relacionado al alumno actual, por ello debe tener en cuenta los siguientes "
        "aspectos : \r\n\r\n(*) Si el tutor está asignado sólo a ese alumno, se le preguntará si desea eliminar sus "
        "datos personales\r\n\r\n(*) Si el tutor está relacionado a otros alumnos, sólo será desvinculado del alumno "
        "actual\r\n\r\n¿Desea continuar? ";
    // Asked only when the student being edited is the tutor's last one; it decides between
    // deleting the row in TUTOR and keeping it without links.
    const QString soloEste = "El tutor está asignado sólo a este alumno.\r¿Desea eliminar sus datos personales o "
                             "prefiere conservarlos para luego asignarlo a otro alumno?";
    // The three tutors get kinships 1, 2 and 3 so that the list shows them in the order the
    // answers expect: SHARED, KEPT, GONE.
    agregarTutorDePrueba("DNI", "20444444", "SHARED", "A", "101", 1);
    baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, "
                        "ID_PARENTESCO) VALUES ('DNI', '102', 'DNI', '20444444', 1)");
    agregarTutorDePrueba("DNI", "20555555", "KEPT", "B", "101", 2);
    agregarTutorDePrueba("DNI", "20666666", "GONE", "C", "101", 3);

    // Nine answers in all: one for the click with nobody chosen, two for SHARED, who is never
    // asked about his data, and three each for KEPT and GONE.
    dialogos.answer();                     // nothing chosen
    dialogos.answer(MessageResult::Yes);   // SHARED: only the link
    dialogos.answer();
    dialogos.answer(MessageResult::Yes);   // KEPT: continue
    dialogos.answer(MessageResult::No);    //   keep his data
    dialogos.answer();
    dialogos.answer(MessageResult::Yes);   // GONE: continue
    dialogos.answer(MessageResult::Yes);   //   delete his data
    dialogos.answer();
    abrirTutores(dialogos, [](QDialog& d) {
        clickButton(d, "BTN_quitar_familiar");
        for (int i = 0; i < 3; ++i) {
            // Row 0 each time, because a removal moves the next tutor up.
            elegir(d, 0);
            clickButton(d, "BTN_quitar_familiar");
        }
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"No hay un familiar/tutor para quitar", pregunta, "Tutor quitado con éxito", pregunta,
                           soloEste, "Tutor quitado con éxito", pregunta, soloEste, "Tutor quitado con éxito"}));
    EXPECT_TRUE(vinculos().isEmpty());
    EXPECT_EQ(vinculos("102"), QStringList{"DNI:20444444:1"});
    // KEPT has no student left but keeps his row, SHARED is still linked to 102, and GONE is
    // deleted.
    EXPECT_EQ(baseDatos().scalar("SELECT group_concat(APELLIDO) FROM (SELECT APELLIDO FROM TUTOR ORDER BY 1)").toString(),
              "KEPT,SHARED");
}

// A save that fails half-way writes nothing and claims nothing; the picker's choice is loaded
// for assignment.
TEST_F(TutoresAlumno, AFailedSaveLeavesNothingAndThePickerLoadsItsChoice)
{
    agregarTutorDePrueba("DNI", "20777777", "PICKED", "P", "102", 1);
    // Created after PICKED is linked, as it would abort that insert too. It lets the row in TUTOR
    // be written and fails on the link, which is what makes the save stop half-way.
    baseDatos().execute("CREATE TRIGGER falla BEFORE INSERT ON TUTOR_ALUMNO BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    // Stands in for the window that lists recorded tutors and answers with its choice at once.
    abridoresAlumnos().F_VER_LISTA_FLIARES.abrir = [] {
        return TutorElegido{.tipoDoc = "DNI", .nroDoc = "20777777", .apellido = "PICKED", .nombre = "P"};
    };
    dialogos.answer();
    dialogos.answer();
    abrirTutores(dialogos, [](QDialog& d) {
        documento(d, "DNI", "20123456");
        persona(d, "NUEVO", "N", 1);
        clickButton(d, "btnGuardarAgregarTutorParentesco");
        // A failed save keeps the form in the same mode with its button enabled, so the user can
        // try again.
        EXPECT_EQ(guardar(d), "nuevo+");
        clickButton(d, "BTN_buscar_familiar");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_Apellidos_Tutor").text(), "PICKED");
        // A picked tutor is already recorded, so he is offered for assignment, in the place of the
        // new one that could not be saved.
        EXPECT_EQ(guardar(d), "asignar+");
        clickButton(d, "btnGuardarAgregarParentesco");
    });
    // Only the two failures show a box: there is no success text, and none of the steps between
    // them asks anything.
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_TRUE(dialogos.texts()[0].contains("disco lleno"));
    EXPECT_TRUE(dialogos.texts()[1].contains("disco lleno"));
    // The 1 is PICKED; NUEVO was undone together with his link.
    EXPECT_EQ(tutores(), 1);
    EXPECT_TRUE(vinculos().isEmpty());
    // A failure must also close its transaction, or later writes would hang from one that never
    // ends.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
}

// "No" for "¿Vive?" makes a new tutor undocumented; "&Nuevo" gives the document state back.
TEST_F(TutoresAlumno, ATutorWhoDiedIsUndocumented)
{
    // "&Nuevo" over the answer not saved asks first; No drops it.
    dialogos.answer(MessageResult::No);
    abrirTutores(dialogos, [](QDialog& d) {
        findByName<QRadioButton>(d, "OPT_vive_con_alu_no").click();
        EXPECT_EQ(findByName<QComboBox>(d, "CB_TIPO_DOC_TUTOR").currentText(), "INDOCUMENTADO");
        // While the answer is No the type cannot be changed back by hand; the document state is
        // locked too.
        EXPECT_FALSE(findByName<QComboBox>(d, "CB_TIPO_DOC_TUTOR").isEnabled());
        EXPECT_FALSE(findByName<QComboBox>(d, "cb_EstadoDoc").isEnabled());
        // An undocumented tutor needs no number, so the button is enabled with nothing else filled
        // in.
        EXPECT_EQ(guardar(d), "nuevo+");
        clickButton(d, "BTN_nuevo_tutor");
        EXPECT_TRUE(findByName<QComboBox>(d, "CB_TIPO_DOC_TUTOR").isEnabled());
        EXPECT_TRUE(findByName<QComboBox>(d, "cb_EstadoDoc").isEnabled());
        // The cleared form goes back to the answer Yes, which is what frees the type and the
        // document state again.
        EXPECT_TRUE(findByName<QRadioButton>(d, "OPT_vive_con_alu_si").isChecked());
        EXPECT_EQ(guardar(d), "nuevo");
    });
}

// The temporary-inscription file shows the same panel under its own names: cleared, the
// education level is the first one; removing asks about "este" student.
TEST_F(TutoresAlumno, ThePanelOfTheTemporaryInscriptionKeepsItsOwnNamesAndClearing)
{
    agregarTutorDePrueba("DNI", "20888888", "SOLO", "S", "101", 3);
    // The panel is used on its own, without a window around it; its boxes still go through
    // `dialogos`.
    PanelTutores panel(UsoPanelTutores::InscripcionTransitoria);
    // The number comes with a trailing blank, and the student's tutor must be found all the same.
    panel.asignarAlumno("DNI", "101 ", "D'ANGELO, MARÍA");
    EXPECT_EQ(findByName<QListWidget>(panel, "DBLTutores").count(), 1);
    auto& nacionalidad = findByName<QComboBox>(panel, "CB_NACIONALIDAD_TUTOR");
    nacionalidad.setCurrentIndex(nacionalidad.findText("OTRA NACIONALIDAD"));
    // The extra box has to be showing first, or the check after the clearing that it is hidden
    // would prove nothing.
    ASSERT_FALSE(findByName<QLineEdit>(panel, "TX_OTRA_NACIONALIDAD_TUTOR").isHidden());
    // Moved off its empty position for the same reason: the clearing must bring it back to -1, no
    // entry chosen.
    findByName<QComboBox>(panel, "cb_EstadoDocTutorT").setCurrentIndex(1);
    panel.prepararNuevoFamiliar(true);
    EXPECT_EQ(ui::comboBoundValue(&findByName<QComboBox>(panel, "DBCNivelInstruccion")).toInt(), 1);
    EXPECT_EQ(findByName<QComboBox>(panel, "cb_EstadoDocTutorT").currentIndex(), -1);
    EXPECT_EQ(nacionalidad.currentText(), "ARGENTINA");
    EXPECT_TRUE(findByName<QLineEdit>(panel, "TX_OTRA_NACIONALIDAD_TUTOR").isHidden());
    EXPECT_EQ(findByName<QLineEdit>(panel, "TX_OTRA_NACIONALIDAD_TUTOR").maxLength(), 35);

    // Continue, delete his data, and the box confirming the removal: SOLO has no other student, so
    // both questions appear.
    dialogos.answer(MessageResult::Yes);
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    findByName<QListWidget>(panel, "DBLTutores").setCurrentRow(0);
    findByName<QPushButton>(panel, "BTN_quitar_familiar").click();
    ASSERT_EQ(dialogos.texts().size(), 3);
    EXPECT_TRUE(dialogos.texts()[0].contains("(*) Si el tutor está asignado sólo a este alumno, se le preguntará"));
    EXPECT_TRUE(vinculos().isEmpty());
    EXPECT_EQ(tutores(), 0);
}

// The questions of a removal come before its writes: no box waits on the user while a
// transaction holds the database.
TEST_F(TutoresAlumno, RemovingATutorAsksWithNoTransactionOpen)
{
    // Notes how deep the open transactions are at the moment each box is shown, then lets the base
    // class answer as usual. The scripted answers therefore work the same while the moments are
    // recorded.
    struct DialogosQueMiranLaBase : ScriptedDialogService {
        QList<int> transacciones;
        MessageResult showMessage(ui::MessageIcon icon, const QString& title, const QString& text,
                                  ui::MessageButtons buttons) override
        {
            transacciones << baseDatos().transactionDepth();
            return ScriptedDialogService::showMessage(icon, title, text, buttons);
        }
    } vistos;
    agregarTutorDePrueba("DNI", "20666666", "GONE", "C", "101", 3);
    vistos.answer(MessageResult::Yes);  // continue
    vistos.answer(MessageResult::Yes);  // delete his data
    vistos.answer();
    vistos.driveModal([](QDialog& d) {
        elegir(d, 0);
        clickButton(d, "BTN_quitar_familiar");
        return 0;
    });
    abridoresAlumnos().F_TUTORES_ALUM.abrir("DNI", "101", "D'ANGELO, MARÍA");
    // One 0 for each box: the two questions come before the first write, and the success box after
    // the transaction has ended.
    EXPECT_EQ(vistos.transacciones, (QList<int>{0, 0, 0}));
    EXPECT_EQ(vistos.texts().last(), "Tutor quitado con éxito");
    EXPECT_TRUE(vinculos().isEmpty());
    EXPECT_EQ(tutores(), 0);
}

// A tutor typed and not saved is asked for on closing and on "&Nuevo": Sí saves it, No drops it;
// with nothing typed nothing is asked.
TEST_F(TutoresAlumno, ATutorTypedAndNotSavedIsAskedForBeforeItIsDropped)
{
    const QString alCerrar = kPreguntaGuardarAlCerrar;
    // The two ways of leaving the form, with the texts each answer should bring and the tutors
    // recorded afterwards. Saving raises a second box, so that case lists two texts.
    const struct {
        const char* boton;
        MessageResult respuesta;
        QStringList textos;
        int tutoresDespues;
    } casos[] = {
        {"BTN_CERRAR", MessageResult::No, {alCerrar}, 0},
        {"BTN_CERRAR", MessageResult::Yes, {alCerrar, "Familiar/tutor agregado con éxito"}, 1},
        {"BTN_nuevo_tutor", MessageResult::No,
         {"¿Desea guardar los cambios antes de cargar un nuevo familiar/tutor?"}, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(caso.boton).arg(int(caso.respuesta)).toStdString());
        baseDatos().execute("DELETE FROM TUTOR_ALUMNO");
        baseDatos().execute("DELETE FROM TUTOR");
        // A new service for each case, so the texts compared below belong to that case alone.
        ScriptedDialogService cajas;
        cajas.answer(caso.respuesta);
        // Only Sí leads to a save, whose success box needs an answer of its own.
        if (caso.respuesta == MessageResult::Yes)
            cajas.answer();
        bool abierta = true;
        abrirTutores(cajas, [&](QDialog& d) {
            teclear(d, "MSKED_NRO_DOC_TUTOR", "20123456");
            teclear(d, "TX_Apellidos_Tutor", "GÓMEZ");
            teclear(d, "TX_Nombres_Tutor", "PEDRO");
            // A single key picks a kinship starting with P; without one, the case that answers Sí
            // would have an incomplete tutor to save.
            teclear(d, "DBCParentesco", "P");
            clickButton(d, caso.boton);
            // The button decides what follows: after BTN_CERRAR the window is gone, while "&Nuevo"
            // leaves it open with an empty form.
            abierta = d.isVisible();
            if (abierta) {
                EXPECT_TRUE(findByName<QLineEdit>(d, "TX_Apellidos_Tutor").text().isEmpty());
                // Cleared: closing now asks nothing.
                clickButton(d, "BTN_CERRAR");
                EXPECT_FALSE(d.isVisible());
            }
        });
        EXPECT_EQ(abierta, QString(caso.boton) == "BTN_nuevo_tutor");
        EXPECT_EQ(cajas.texts(), caso.textos);
        EXPECT_EQ(tutores(), caso.tutoresDespues);
        // The link must follow the tutor: both are written on Sí and neither on No.
        EXPECT_EQ(vinculos().size(), caso.tutoresDespues);
    }
}

// Another tutor chosen in the list over what was typed asks first: No drops the typing and loads
// the chosen one; Sí saves it and loads the chosen one; the tutor on screen chosen again keeps it.
TEST_F(TutoresAlumno, AnotherTutorChosenOverWhatWasTypedAsksFirst)
{
    agregarTutorDePrueba("DNI", "20111111", "ALFA", "A", "101", 1);
    agregarTutorDePrueba("DNI", "20222222", "BETA", "B", "101", 2);
    // Reads the stored occupation, the field typed over both tutors, to tell which of the two
    // changes was saved.
    const auto ocupacion = [](const char* nro) {
        return baseDatos().scalar("SELECT OCUPACION FROM TUTOR WHERE NRO_DOC = ?", {QString(nro)}).toString();
    };
    const QString pregunta = "¿Desea guardar los cambios antes de elegir otro familiar/tutor?";
    // Two questions, the first answered No and the second Sí; the third answer is for the box that
    // confirms the save.
    dialogos.answer(MessageResult::No);
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    abrirTutores(dialogos, [&](QDialog& d) {
        auto& lista = findByName<QListWidget>(d, "DBLTutores");
        ASSERT_EQ(lista.count(), 2);
        // The rows are found by name, so the test does not depend on how the list is ordered.
        const int alfa = lista.item(0)->text().contains("ALFA") ? 0 : 1;
        const int beta = 1 - alfa;
        auto& apellido = findByName<QLineEdit>(d, "TX_Apellidos_Tutor");
        const auto clicEn = [&](int fila) {
            // Item views take their mouse events on the viewport, so the click goes there, at the
            // centre of the row.
            QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.item(fila)).center());
        };
        clicEn(alfa);
        EXPECT_EQ(apellido.text(), "ALFA");
        teclear(d, "TX_profesion", "CHOFER");
        // A click on the tutor already on screen must neither ask nor load him again, which would
        // wipe CHOFER.
        clicEn(alfa);
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_profesion").text(), "CHOFER");
        clicEn(beta);  // No
        EXPECT_EQ(apellido.text(), "BETA");
        teclear(d, "TX_profesion", "DOCENTE");
        lista.setFocus();
        // The other row is one key away, and the direction depends on which of the two comes
        // first. This covers changing the tutor from the keyboard as well as with the mouse.
        QTest::keyClick(&lista, alfa < beta ? Qt::Key_Up : Qt::Key_Down);  // Sí
        EXPECT_EQ(apellido.text(), "ALFA");
        // The list must end on the chosen tutor even though a save took place between the key and
        // the change.
        EXPECT_EQ(lista.currentRow(), alfa);
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{pregunta, pregunta, "Familiar/tutor modificado con éxito"}));
    // CHOFER was answered No and never reached the database; DOCENTE was answered Sí and did, on
    // the row of the tutor who was left and not of the one chosen.
    EXPECT_EQ(ocupacion("20111111"), "");
    EXPECT_EQ(ocupacion("20222222"), "DOCENTE");
}

// A tutor chosen in the list, by mouse or keys, with nothing typed over him: closing asks nothing.
TEST_F(TutoresAlumno, AnotherTutorChosenWithNothingTypedClosesWithoutAQuestion)
{
    agregarTutorDePrueba("DNI", "20111111", "ALFA", "A", "101", 1);
    agregarTutorDePrueba("DNI", "20222222", "BETA", "B", "101", 2);
    // Both ways of choosing are tried, because loading a tutor must not count as typing in either
    // of them.
    for (const bool conTeclas : {false, true}) {
        SCOPED_TRACE(conTeclas ? "keys" : "mouse");
        bool abierta = true;
        abrirTutores(dialogos, [&](QDialog& d) {
            auto& lista = findByName<QListWidget>(d, "DBLTutores");
            ASSERT_EQ(lista.count(), 2);
            const auto elegirFila = [&](int fila) {
                if (conTeclas) {
                    lista.setFocus();
                    // With two rows, Home and End reach rows 0 and 1.
                    QTest::keyClick(&lista, fila == 0 ? Qt::Key_Home : Qt::Key_End);
                } else {
                    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {},
                                      lista.visualItemRect(lista.item(fila)).center());
                }
            };
            elegirFila(0);
            // The second choice is made over a tutor who was loaded and not changed, the moment
            // when a false question would appear.
            elegirFila(1);
            EXPECT_FALSE(findByName<QLineEdit>(d, "TX_Apellidos_Tutor").text().isEmpty());
            clickButton(d, "BTN_CERRAR");
            abierta = d.isVisible();
        });
        EXPECT_FALSE(abierta);
        // No answers are queued in this test: the window must close without showing any box.
        EXPECT_EQ(dialogos.texts(), QStringList());
    }
}

// Every answer to the questions over a tutor typed and not saved, on closing, on "&Nuevo" and on
// choosing another tutor: Cancelar and the box closed keep him, No drops him, Sí saves him.
TEST_F(TutoresAlumno, EveryAnswerOverATutorNotSavedKeepsOrDropsHimAsItSays)
{
    // ALFA takes kinship 2 and leaves 1 free for the father typed below.
    agregarTutorDePrueba("DNI", "20111111", "ALFA", "A", "101", 2);
    const auto abrir = [] { abridoresAlumnos().F_TUTORES_ALUM.abrir("DNI", "101", "D'ANGELO, MARÍA"); };
    // The father, a new tutor, not recorded yet.
    const auto sinPadre = [] {
        // Removes the father alone, link first, so that each answer starts from the same state;
        // ALFA stays for the step that chooses him.
        baseDatos().execute("DELETE FROM TUTOR_ALUMNO WHERE NRO_DOC_TUT = '20123456'");
        baseDatos().execute("DELETE FROM TUTOR WHERE NRO_DOC = '20123456'");
    };
    const auto padre = [](QDialog& d) {
        teclear(d, "MSKED_NRO_DOC_TUTOR", "20123456");
        teclear(d, "TX_Apellidos_Tutor", "GÓMEZ");
        teclear(d, "TX_Nombres_Tutor", "PEDRO");
        teclear(d, "DBCParentesco", "P");
    };
    // The base step: how to open the window, what to type, the query that shows what is stored,
    // the table made to fail, and how to get back to the start. The other two steps are built from
    // it.
    const PasoQuePregunta cerrar = {.nombre = "closing",
                                    .abrir = abrir,
                                    .cambiar = padre,
                                    .guardado = "SELECT * FROM TUTOR_ALUMNO ORDER BY rowid",
                                    .tablaQueFalla = "TUTOR_ALUMNO",
                                    .preparar = sinPadre};
    // The same typing with another way out: its own question, the click that raises it, and the
    // sign that the step went ahead, here an emptied surname.
    const PasoQuePregunta nuevo = antesDe(
        cerrar, "\"Nuevo\"", "¿Desea guardar los cambios antes de cargar un nuevo familiar/tutor?",
        [](QDialog& d) { clickButton(d, "BTN_nuevo_tutor"); },
        [](QDialog& d) { return findByName<QLineEdit>(d, "TX_Apellidos_Tutor").text().isEmpty(); });
    const PasoQuePregunta otro = antesDe(
        cerrar, "another tutor chosen", "¿Desea guardar los cambios antes de elegir otro familiar/tutor?",
        [](QDialog& d) {
            auto& lista = findByName<QListWidget>(d, "DBLTutores");
            // Looked up by part of the text, as the list shows names and kinship together.
            const QRect fila = lista.visualItemRect(lista.findItems("ALFA", Qt::MatchContains).value(0));
            QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, fila.center());
        },
        [](QDialog& d) { return findByName<QLineEdit>(d, "TX_Apellidos_Tutor").text() == "ALFA"; });
    for (const PasoQuePregunta& paso : {cerrar, nuevo, otro})
        comprobarRespuestas(dialogos, paso);
}

// Each box of the tutor's data is saved to its own column of TUTOR and shows it again when the
// tutor is chosen from the student's list.
TEST_F(TutoresAlumno, EachBoxKeepsItsOwnColumn)
{
    // Every value is different, so two boxes crossed between their columns cannot pass unnoticed.
    // The texts are already in upper case, and so compare equal if the save converts them.
    const struct {
        const char* caja;
        const char* columna;
        const char* valor;
    } cajas[] = {
        {"TX_profesion", "OCUPACION", "DOCENTE"},       {"TX_domic_calle_tutor", "DOMI_CALLE", "MITRE"},
        {"TX_domic_nro_tutor", "DOMI_NRO", "12"},       {"TX_domic_piso_tutor", "DOMI_PISO", "3"},
        {"TX_domic_torre_tutor", "DOMI_TORRE", "B"},    {"TX_domic_dpto_tutor", "DOMI_DPTO", "C"},
        {"TX_domic_telef_tutor", "TELEFONO", "4555"},   {"TX_domic_cod_pos_tutor", "COD_POSTAL", "1900"},
        {"TX_domic_localidad_tutor", "LOCALIDAD", "LA PLATA"},
    };
    dialogos.answer();
    abrirTutores(dialogos, [&](QDialog& d) {
        documento(d, "DNI", "20123456");
        persona(d, "GÓMEZ", "PEDRO", 1);
        for (const auto& c : cajas)
            findByName<QLineEdit>(d, c.caja).setText(c.valor);
        clickButton(d, "btnGuardarAgregarTutorParentesco");
    });
    // Stops here if the save failed; otherwise each column below would report the same cause
    // again.
    ASSERT_EQ(dialogos.texts(), QStringList{"Familiar/tutor agregado con éxito"});
    for (const auto& c : cajas)
        EXPECT_EQ(baseDatos().scalar(QString("SELECT %1 FROM TUTOR WHERE NRO_DOC = '20123456'").arg(c.columna)),
                  c.valor)
            << c.columna;
    // A second window, so the boxes are filled from the database and not with what was left from
    // typing.
    abrirTutores(dialogos, [&](QDialog& d) {
        elegir(d, 0);
        EXPECT_EQ(findByName<QLineEdit>(d, "MSKED_NRO_DOC_TUTOR").text(), "20123456");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_Apellidos_Tutor").text(), "GÓMEZ");
        for (const auto& c : cajas)
            EXPECT_EQ(findByName<QLineEdit>(d, c.caja).text(), c.valor) << c.caja;
    });
}
