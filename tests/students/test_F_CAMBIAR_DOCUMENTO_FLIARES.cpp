/*
 * Changes a tutor's document through the dialog and directly through cambiarDocumentoTutor, then
 * reads the TUTOR and TUTOR_ALUMNO tables back. tutoresDePrueba seeds both tables and swaps the
 * tutor search for a fixed answer, so BuscarFliar leads to the dialog with CARLOS chosen. Replies
 * to the message boxes and the script for the dialog are queued before the dialog is opened, in
 * the order the boxes are expected. filasCon then counts the rows under the old and the new
 * number.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "data/CambioDocumento.h"
#include "data/Mdb.h"
#include "students/TextosAlumno.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

using CambioDocumentoFamiliar = EscuelaConAlumnos;
using ui::MessageResult;

// PEÑA, CARLOS (DNI 20111111, Argentine), father of MARÍA (101) and JUAN (102); RUIZ (DNI
// 20222222) another tutor.
void tutoresDePrueba()
{
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, NACIONALIDAD) VALUES "
                        "('DNI', '20111111', 'PEÑA', 'CARLOS', 'ARGENTINA'), ('DNI', '20222222', 'RUIZ', 'EVA', "
                        "'ARGENTINA')");
    // Two links to one tutor, so a change that reached only the first of them would show as a
    // count of 1.
    baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, "
                        "ID_PARENTESCO) VALUES ('DNI', '101', 'DNI', '20111111', 1), ('DNI', '102', 'DNI', "
                        "'20111111', 1)");
    // The name comes back in lower case while the row holds capitals; the dialog is expected to
    // show "PEÑA, CARLOS", so the text of the search cannot be shown as it came.
    abridoresAlumnos().F_VER_LISTA_FLIARES.abrir = [] {
        return TutorElegido{.tipoDoc = "DNI", .nroDoc = "20111111", .apellido = "peña", .nombre = "carlos"};
    };
}

// "TUTOR n | TUTOR_ALUMNO n": the rows that hold the document.
QString filasCon(const QString& tipo, const QString& nro)
{
    return "TUTOR " +
           baseDatos().scalar("SELECT COUNT(*) FROM TUTOR WHERE TIPO_DOC = ? AND NRO_DOC = ?", {tipo, nro}).toString() +
           " | TUTOR_ALUMNO " +
           baseDatos()
               .scalar("SELECT COUNT(*) FROM TUTOR_ALUMNO WHERE TIPO_DOC_TUT = ? AND NRO_DOC_TUT = ?", {tipo, nro})
               .toString();
}

void nuevoDocumento(QDialog& d, const QString& tipo, const QString& numero)
{
    auto& combo = findByName<QComboBox>(d, "CbTipoDocNuevo");
    // findText gives -1 for a type that is not offered, and index -1 clears the selection, so a
    // misspelt type fails later at the save and not here.
    combo.setCurrentIndex(combo.findText(tipo));
    findByName<QLineEdit>(d, "MskedNroDocNuevo").setText(numero);
}

}  // namespace

// Refusals first (a short DNI, a document already recorded, his own), then a DNI that begins
// with a letter goes through without a sex check, into his row and both links.
TEST_F(CambioDocumentoFamiliar, TheNewDocumentReachesTheTutorAndEveryLink)
{
    tutoresDePrueba();
    // Three refusals, then the confirmation, then the closing notice: five replies for the five
    // texts compared below.
    dialogos.answer(3, MessageResult::Ok);
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    dialogos.driveModal([](QDialog& d) {
        comprobarTeclado(d, "CbTipoDocNuevo");
        EXPECT_EQ(findByName<QLineEdit>(d, "TxtAlumno").text(), "PEÑA, CARLOS");
        EXPECT_EQ(findByName<QLabel>(d, "LblNroDoc").text(), "20111111");
        EXPECT_EQ(findByName<QComboBox>(d, "CbTipoDocNuevo").findText("INDOCUMENTADO"), -1);
        // Seven characters, one short. Each refusal has to leave the dialog open, because the next
        // attempt is typed into the same one.
        nuevoDocumento(d, "DNI", "2011111");
        clickButton(d, "BtnAceptar");
        nuevoDocumento(d, "DNI", "20222222");
        clickButton(d, "BtnAceptar");
        nuevoDocumento(d, "DNI", "20111111");
        clickButton(d, "BtnAceptar");
        // Eight characters counting the letter, so the length rule that stopped 2011111 lets it
        // through.
        nuevoDocumento(d, "DNI", "F2011111");
        clickButton(d, "BtnAceptar");
        return 0;
    });
    abridoresAlumnos().F_CAMBIAR_DOCUMENTO_FLIARES.BuscarFliar();
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"El nro. de Documento debe ser de 8 dígitos para el tipo 'DNI'. De ser necesario anteponga 0 "
                           "al número para completar los espacios",
                           kFamiliarYaExiste,
                           kFamiliarYaExiste,
                           "Esta seguro de realizar el cambio de Tipo y Número de documento.",
                           "El cambio de tipo y Numero de documento se realizó con éxito"}));
    // Counting under both numbers tells a move from a copy: the new one has the row and its two
    // links, the old one has nothing.
    EXPECT_EQ(filasCon("DNI", "F2011111"), "TUTOR 1 | TUTOR_ALUMNO 2");
    EXPECT_EQ(filasCon("DNI", "20111111"), "TUTOR 0 | TUTOR_ALUMNO 0");
}

// A failure at the links leaves the tutor's row as it was; a clash is refused before anything.
TEST_F(CambioDocumentoFamiliar, AFailureOrAClashLeavesEverythingUnchanged)
{
    tutoresDePrueba();
    // The trigger makes SQLite abort an update of the links while TUTOR itself can still be
    // written, which is the half-done change that has to be rolled back.
    baseDatos().execute("CREATE TRIGGER falla BEFORE UPDATE ON TUTOR_ALUMNO BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    EXPECT_THROW(cambiarDocumentoTutor("DNI", "20111111", "DNI", "20999999"), std::exception);
    EXPECT_EQ(filasCon("DNI", "20111111"), "TUTOR 1 | TUTOR_ALUMNO 2");
    // A transaction left open by the exception would keep a depth above 0 and take in whatever is
    // executed next.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
    EXPECT_THROW(cambiarDocumentoTutor("DNI", "20111111", "DNI", "20222222"), std::exception);
    EXPECT_EQ(filasCon("DNI", "20111111"), "TUTOR 1 | TUTOR_ALUMNO 2");
}

// A foreign document for an Argentine tutor is a question the user may overrule.
TEST_F(CambioDocumentoFamiliar, TheNationalityRuleIsAQuestion)
{
    tutoresDePrueba();
    // No answers the nationality question on the first click and keeps the dialog open; on the
    // second click Yes overrules it, Yes confirms the change and the last reply closes the notice.
    dialogos.answer(MessageResult::No);
    dialogos.answer(MessageResult::Yes);
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    dialogos.driveModal([](QDialog& d) {
        nuevoDocumento(d, "DOC. EXTRANJERO", "X123");
        clickButton(d, "BtnAceptar");
        EXPECT_TRUE(d.isVisible());
        clickButton(d, "BtnAceptar");
        return 0;
    });
    abridoresAlumnos().F_CAMBIAR_DOCUMENTO_FLIARES.BuscarFliar();
    // Only the start is compared, since the message goes on after the carriage return.
    EXPECT_TRUE(dialogos.texts().first().startsWith(
        "No puede seleccionar tipo de documento 'DOC. EXTRANJERO' cuando la nacionalidad es 'ARGENTINA'.\r"));
    // X123 has four characters: the rule of eight is not applied to this type.
    EXPECT_EQ(filasCon("DOC. EXTRANJERO", "X123"), "TUTOR 1 | TUTOR_ALUMNO 2");
}
