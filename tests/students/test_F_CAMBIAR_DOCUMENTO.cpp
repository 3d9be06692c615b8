/*
 * Checks that changing a student's type and number of document reaches the nine tables that hold
 * it, or none of them. A test records one student in those tables, stands in for the search
 * window, runs the change and then counts, table by table, the rows under the old and the new
 * document. The change is tried through the window, with its questions, and by calling
 * cambiarDocumentoAlumno directly for the failures. Replies are queued before BuscarAlumno runs,
 * in the order in which the questions will come.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "data/CambioDocumento.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using CambioDocumento = EscuelaConAlumnos;
using ui::MessageResult;

// Every table that holds a student's document, with its columns.
const std::pair<const char*, const char*> kTablas[] = {
    {"TUTOR_ALUMNO", "TIPO_DOC_ALU || ':' || NRO_DOC_ALU"}, {"ALUMNO", "TIPO_DOC || ':' || NRO_DOC"},
    {"ALUMNO_ESPECIAL", "TIPO_DOC || ':' || NRO_DOC"},      {"SALUD_ALUM", "TIPO_DOC || ':' || NRO_DOC"},
    {"FICHA_SALUD_ALUM", "TIPO_DOC || ':' || NRO_DOC"},     {"INSCRIPCIONES", "TIPO_DOC || ':' || NRO_DOC"},
    {"DOCUMENTACION_ALUM", "TIPO_DOC || ':' || NRO_DOC"},   {"OTROS_DATOS_ALUM", "TIPO_DOC || ':' || NRO_DOC"},
    {"INSCRIPCIONES_TRANSITORIAS", "TIPO_DOC || ':' || NRO_DOC"},
};

// MARÍA (DNI 101) recorded in every table, one row each beside her inscription.
void completarAlumna()
{
    // The nationality has to be set for the question about a foreign document to arise in the last
    // test.
    baseDatos().execute("UPDATE ALUMNO SET NACIONALIDAD = 'ARGENTINA' WHERE NRO_DOC = '101'");
    // Seven inserts for nine tables: the rows in ALUMNO and INSCRIPCIONES already exist.
    for (const char* sql :
         {"INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) VALUES ('DNI', '101', 'DNI', '900')",
          "INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC) VALUES ('DNI', '101')",
          "INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC) VALUES ('DNI', '101')",
          "INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '101', 1)",
          "INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE) VALUES ('DNI', '101', '1001PP0002')",
          "INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '101', 1)",
          "INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL, "
          "CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES) VALUES ('DNI', '101', '1001PP0002', 2024, 1, 6, 'M', 0, 0, 1)"})
        baseDatos().execute(sql);
}

// How many rows of each table hold the document.
QStringList filasCon(const QString& documento)
{
    QStringList cuentas;
    // The document is passed as "TYPE:NUMBER", such as "DNI:101", to match the joined columns.
    // Table and column names are put into the text with arg, because SQL cannot bind them as
    // parameters, while the document is bound.
    for (const auto& [tabla, columnas] : kTablas)
        cuentas << QString::fromLatin1(tabla) + " " +
                       baseDatos()
                           .scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla, columnas), {documento})
                           .toString();
    return cuentas;
}

// Builds the expected result in the same order as filasCon, so the two lists compare directly:
// todas("1") begins with "TUTOR_ALUMNO 1".
QStringList todas(const QString& cuenta)
{
    QStringList cuentas;
    for (const auto& t : kTablas)
        cuentas << QString::fromLatin1(t.first) + " " + cuenta;
    return cuentas;
}

// Puts a fixed choice in place of the search window, so BuscarAlumno goes straight to the change.
// The names are given in lower case, and the first test expects the window to show them in
// capitals.
void elegirAlumna()
{
    abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirCambiarDocumentoAlumno = [] {
        return AlumnoElegido{.tipoDoc = "DNI", .nroDoc = "101", .apellido = "d'angelo", .nombre = "maría"};
    };
}

// The type is chosen before the number because it decides whether the number can be typed:
// INDOCUMENTADO disables that box. A type missing from the list gives index -1 and leaves the
// combo without a choice.
void nuevoDocumento(QDialog& d, const QString& tipo, const QString& numero)
{
    auto& combo = findByName<QComboBox>(d, "CbTipoDocNuevo");
    combo.setCurrentIndex(combo.findText(tipo));
    findByName<QLineEdit>(d, "MskedNroDocNuevo").setText(numero);
}

}  // namespace

TEST_F(CambioDocumento, TheNewDocumentReachesEveryTable)
{
    completarAlumna();
    elegirAlumna();
    // Yes is for the confirmation and the plain reply for the notice of success.
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    dialogos.driveModal([](QDialog& d) {
        EXPECT_EQ(findByName<QLineEdit>(d, "TxtAlumno").text(), "D'ANGELO, MARÍA");
        EXPECT_EQ(d.windowTitle(), "CAMBIAR TIPO Y NÚMERO DE DOCUMENTO");
        EXPECT_EQ(findByName<QLabel>(d, "LblTipoDoc").text(), "DNI");
        EXPECT_EQ(findByName<QLabel>(d, "LblNroDoc").text(), "101");
        comprobarTeclado(d, "CbTipoDocNuevo");
        nuevoDocumento(d, "DNI", "45123456");
        clickButton(d, "BtnAceptar");
        return 0;
    });
    abridoresAlumnos().F_CAMBIAR_DOCUMENTO.BuscarAlumno();
    EXPECT_EQ(dialogos.texts(), (QStringList{"Esta seguro de realizar el cambio de Tipo y Número de documento.",
                                             "El cambio de tipo y Numero de documento se realizó con éxito"}));
    // Both counts are needed: one row under the new document shows that a table was reached, and
    // none under the old shows that the row was moved and not duplicated.
    EXPECT_EQ(filasCon("DNI:45123456"), todas("1"));
    EXPECT_EQ(filasCon("DNI:101"), todas("0"));
}

// Enter in the new number accepts, as "&Aceptar" does: the change is still asked for first.
TEST_F(CambioDocumento, EnterInTheNewNumberAccepts)
{
    completarAlumna();
    elegirAlumna();
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    dialogos.driveModal([](QDialog& d) {
        auto& combo = findByName<QComboBox>(d, "CbTipoDocNuevo");
        combo.setCurrentIndex(combo.findText("DNI"));
        auto& numero = findByName<QLineEdit>(d, "MskedNroDocNuevo");
        numero.setFocus();
        // Typed keys go in at the cursor, so it is placed at the start for the digits to fill the
        // box from its first position.
        numero.setCursorPosition(0);
        QTest::keyClicks(&numero, "45123456");
        QTest::keyClick(&numero, Qt::Key_Return);
        // Still inside the lambda, so it is the Return key that closed the window and not the end
        // of the modal run.
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    abridoresAlumnos().F_CAMBIAR_DOCUMENTO.BuscarAlumno();
    EXPECT_EQ(dialogos.texts(), (QStringList{"Esta seguro de realizar el cambio de Tipo y Número de documento.",
                                             "El cambio de tipo y Numero de documento se realizó con éxito"}));
    EXPECT_EQ(filasCon("DNI:45123456"), todas("1"));
}

// A failure at the last table leaves every table as it was; a clash is refused before anything.
TEST_F(CambioDocumento, AFailureOrAClashLeavesEveryTableUnchanged)
{
    completarAlumna();
    // The trigger makes the update of this one table fail, so changes already made in other tables
    // have to be rolled back.
    baseDatos().execute("CREATE TRIGGER falla BEFORE UPDATE ON INSCRIPCIONES_TRANSITORIAS "
                        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    EXPECT_THROW(cambiarDocumentoAlumno("DNI", "101", "DNI", "45123456"), std::exception);
    EXPECT_EQ(filasCon("DNI:101"), todas("1"));
    // A depth of 0 shows that the failed change did not leave its transaction open, which would
    // otherwise take in later statements.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);

    // Number 102 already belongs to another student, so the call has to throw and leave the rows
    // of 101 in place.
    EXPECT_THROW(cambiarDocumentoAlumno("DNI", "101", "DNI", "102"), std::exception);
    EXPECT_EQ(filasCon("DNI:101"), todas("1"));

    // Gives the other student the number about to be typed, which brings about the same clash
    // through the window. There it ends in a message instead of an exception.
    baseDatos().execute("UPDATE ALUMNO SET NRO_DOC = '45123456' WHERE NRO_DOC = '102'");
    elegirAlumna();
    dialogos.answer();
    dialogos.driveModal([](QDialog& d) {
        nuevoDocumento(d, "DNI", "45123456");
        clickButton(d, "BtnAceptar");
        clickButton(d, "BtnCancelar");
        return 0;
    });
    abridoresAlumnos().F_CAMBIAR_DOCUMENTO.BuscarAlumno();
    EXPECT_EQ(dialogos.texts(), QStringList{"Ya existe un alumno con este tipo y número de documento."});
}

// The sex of the civic book and the nationality are questions the user may overrule; an
// undocumented student gets a generated number.
TEST_F(CambioDocumento, OverrulableQuestionsAndAGeneratedNumber)
{
    // The five replies serve three attempts in one window: one for the first, two for the second
    // and two for the third. An extra or missing question would shift the replies that follow.
    completarAlumna();
    elegirAlumna();
    dialogos.answer(MessageResult::No);   // LE for a girl: declined
    dialogos.answer(MessageResult::Yes);  // DOC. EXTRANJERO for an Argentine: overruled
    dialogos.answer(MessageResult::No);   // but the change itself declined
    dialogos.answer(MessageResult::Yes);  // INDOCUMENTADO: confirmed
    dialogos.answer();
    QString generado;
    dialogos.driveModal([&](QDialog& d) {
        nuevoDocumento(d, "LE", "5123456");
        clickButton(d, "BtnAceptar");
        // The foreign document is accepted against the warning, but the general confirmation is
        // then declined, so the student still has DNI 101 for the third attempt.
        nuevoDocumento(d, "DOC. EXTRANJERO", "12345678");
        clickButton(d, "BtnAceptar");
        nuevoDocumento(d, "INDOCUMENTADO", "");
        EXPECT_FALSE(findByName<QLineEdit>(d, "MskedNroDocNuevo").isEnabled());
        clickButton(d, "BtnAceptar");
        // The number box starts blank and disabled, and accepting fills it. It is read here, while
        // the window still exists, to look up the rows afterwards.
        generado = findByName<QLineEdit>(d, "MskedNroDocNuevo").text();
        return 0;
    });
    abridoresAlumnos().F_CAMBIAR_DOCUMENTO.BuscarAlumno();
    const QStringList textos = dialogos.texts();
    // Ends the test on a wrong count before the list is indexed below.
    ASSERT_EQ(textos.size(), 5);
    EXPECT_EQ(textos[0], kSexoMasculinoPorLE + "\r¿Desea guardar los datos del tipo y nro. de documento de todas maneras?");
    EXPECT_TRUE(textos[1].startsWith("No puede seleccionar tipo de documento 'DOC. EXTRANJERO'"));
    EXPECT_FALSE(generado.isEmpty());
    // The rows are found under the number the window showed, so the generated value is the one
    // stored in the nine tables.
    EXPECT_EQ(filasCon("INDOCUMENTADO:" + generado), todas("1"));
}
