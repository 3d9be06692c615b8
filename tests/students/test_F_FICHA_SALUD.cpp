/*
 * Fills in a student's health record through its dialog and checks the three places it is saved
 * to: one row per item in FICHA_SALUD_ALUM, insurance and contacts in SALUD_ALUM, and two flags in
 * INSCRIPCIONES. The tests work on the student with DNI 102 and inscription 2, opened by
 * abrirFicha. The helpers items, salud and informe read those tables back as short strings, so
 * that a refused save can be shown to have written nothing. Boxes are filled with setText where
 * only the value counts and with key events where unsaved typing has to be noticed.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/CambiosVentana.h"
#include "data/Mdb.h"
#include "platform/ui/MaskedDateEdit.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using FichaSaludAlumno = EscuelaConAlumnos;

// "item:valor:fecha" of JUAN's (DNI 102) items, in order.
QStringList items()
{
    QStringList filas;
    // An unanswered item still gives an entry with an empty middle, as in "1::15/05", so a missing
    // row and an empty value look different.
    db::Recordset r = baseDatos().openRecordset(
        "SELECT DATO, VALOR, FECHA FROM FICHA_SALUD_ALUM WHERE NRO_DOC = '102' ORDER BY DATO");
    for (; !r.eof(); r.moveNext())
        filas << r.value(0).toString() + ":" + r.value(1).toString() + ":" + r.value(2).toDate().toString("dd/MM");
    return filas;
}

QString salud()
{
    db::Recordset r = baseDatos().openRecordset(
        "SELECT OBRA_SOCIAL, NRO_AFILIADO, TIENEOS FROM SALUD_ALUM WHERE NRO_DOC = '102'");
    // "(none)" means there is no row at all, while "||0" is a row with both texts empty and
    // TIENEOS at 0; a null TIENEOS is spelt out.
    return r.eof() ? QString("(none)")
                   : r.value(0).toString() + "|" + r.value(1).toString() + "|" +
                         (r.value(2).isNull() ? QString("null") : r.value(2).toString());
}

QString informe()
{
    db::Recordset r = baseDatos().openRecordset("SELECT INF_SALU_COMPL, INF_SALU_ACTU FROM INSCRIPCIONES "
                                                "WHERE ID_INSCRIPCION = 2");
    // There is no check for an empty result: inscription 2 has to exist in the fixture's data.
    return r.value(0).toString() + "|" + r.value(1).toString();
}

void abrirFicha()
{
    abridoresAlumnos().F_FICHA_SALUD.abrir("DNI", "102", "PEÑA, JUAN", 2);
}

QLineEdit& caja(QDialog& d, const char* nombre)
{
    return findByName<QLineEdit>(d, nombre);
}

// Types `texto` into the box, as a person does.
void escribir(QDialog& d, const char* nombre, const QString& texto)
{
    // The key events go to the box itself and make Qt emit textEdited, which setText does not.
    QLineEdit& c = caja(d, nombre);
    c.setFocus();
    QTest::keyClicks(&c, texto);
}

}  // namespace

// Saves twice to show that the items are rewritten and not added again: eleven rows remain after
// both.
TEST_F(FichaSaludAlumno, EveryItemIsWrittenOnEverySaveWithItsCodes)
{
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.driveModal([](QDialog& d) {
        comprobarTeclado(d, "OPT_inf_salu_compl_no");
        // The stored code is one less than the position in the list: position 1 is saved as 0 in
        // item 3, and position 3 as 2 in item 8. Lists left untouched are saved empty.
        findByName<QComboBox>(d, "CB_AN_ALERGIA").setCurrentIndex(1);   // Si
        findByName<QComboBox>(d, "CB_VACUNAS").setCurrentIndex(3);      // No Contesta
        findByName<ui::MaskedDateEdit>(d, "MSKED_SALUDPESOTALLA").setText("02/05/2024");
        caja(d, "TX_SALUDTALLA").setText("120");
        clickButton(d, "BTN_GUARDAR");
        clickButton(d, "BTN_GUARDAR");
        return 0;
    });
    abrirFicha();
    // The typed date, 02/05, goes to items 9 and 10 only, even though 10 has no value; the others
    // carry 15/05.
    EXPECT_EQ(items(), (QStringList{"1::15/05", "2::15/05", "3:0:15/05", "4::15/05", "5::15/05", "6::15/05",
                                    "7::15/05", "8:2:15/05", "9:120:02/05", "10::02/05", "11::15/05"}));
    EXPECT_EQ(salud(), "(none)") << "nothing typed about insurance or contacts";
    EXPECT_EQ(informe(), "false|false");
    EXPECT_EQ(dialogos.texts(), QStringList(2, "Ficha de salud guardada con éxito"));

    // Reopening shows the stored answers.
    dialogos.driveModal([](QDialog& d) {
        EXPECT_EQ(findByName<QComboBox>(d, "CB_AN_ALERGIA").currentText(), "Si");
        EXPECT_EQ(findByName<QComboBox>(d, "CB_VACUNAS").currentText(), "No Contesta");
        EXPECT_EQ(caja(d, "TX_SALUDTALLA").text(), "120");
        EXPECT_EQ(findByName<ui::MaskedDateEdit>(d, "MSKED_SALUDPESOTALLA").text(), "02/05/2024");
        return 0;
    });
    abrirFicha();
}

// Three refused saves in a row, each for a different gap in the insurance data, and then one that
// passes. The items are checked in between to show that the refusals come before any writing.
TEST_F(FichaSaludAlumno, TheInsuranceChecksComeFirst)
{
    dialogos.answer(4, ui::MessageResult::Ok);
    dialogos.driveModal([](QDialog& d) {
        // "ninguna" counts as no insurance, so a member number beside it is refused as belonging
        // to none.
        caja(d, "TX_OBRA_SOCIAL").setText("ninguna");
        caja(d, "TX_nro_afiliado").setText("55");
        clickButton(d, "BTN_GUARDAR");
        caja(d, "TX_nro_afiliado").clear();
        findByName<QRadioButton>(d, "optObraSocial0").setChecked(true);
        clickButton(d, "BTN_GUARDAR");
        caja(d, "TX_OBRA_SOCIAL").setText("IOMA");
        clickButton(d, "BTN_GUARDAR");
        EXPECT_EQ(items(), QStringList{});
        // Choosing this option empties and disables the box, so the name typed before is not
        // saved.
        findByName<QRadioButton>(d, "optObraSocial1").setChecked(true);
        EXPECT_EQ(caja(d, "TX_OBRA_SOCIAL").text(), "");
        EXPECT_FALSE(caja(d, "TX_OBRA_SOCIAL").isEnabled());
        findByName<QRadioButton>(d, "OPT_inf_salu_compl_si").setChecked(true);
        clickButton(d, "BTN_GUARDAR");
        return 0;
    });
    abrirFicha();
    EXPECT_EQ(dialogos.texts(), (QStringList{"Debe ingresar la obra social a la que corresponde el número de afiliado",
                                             "Debe ingresar la obra social ",
                                             "Debe ingresar el número de afiliado del alumno",
                                             "Ficha de salud guardada con éxito"}));
    // The row is written although both texts are empty, because the option chosen sets TIENEOS to
    // 0.
    EXPECT_EQ(salud(), "||0");
    EXPECT_EQ(informe(), "true|false");
}

TEST_F(FichaSaludAlumno, AnEmptyDeterminationDateSavesNothing)
{
    dialogos.answer();
    dialogos.driveModal([](QDialog& d) {
        // A doctor is typed so that there is something for SALUD_ALUM; its missing row afterwards
        // shows that the date is checked before either table is written.
        caja(d, "TX_SALUD_MEDICO").setText("dr. paz");
        findByName<ui::MaskedDateEdit>(d, "MSKED_SALUDPESOTALLA").clear();
        clickButton(d, "BTN_GUARDAR");
        return 0;
    });
    abrirFicha();
    EXPECT_EQ(items(), QStringList{});
    EXPECT_EQ(salud(), "(none)");
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].contains("fecha de determinación")) << dialogos.texts()[0].toStdString();
}

TEST_F(FichaSaludAlumno, EscOverWhatWasTypedAsksAndARefusedSaveStaysOpen)
{
    const QString pregunta = kPreguntaGuardarAlCerrar;
    // Gives "(none)" both when there is no row and when the column is null, which is enough to
    // tell that no doctor was saved.
    const auto medico = [] {
        const QVariant v = baseDatos().scalar("SELECT MEDICO FROM SALUD_ALUM WHERE NRO_DOC = '102'");
        return v.isNull() ? QString("(none)") : v.toString();
    };
    // Nothing changed: closing asks nothing.
    dialogos.driveModal([](QDialog& d) {
        // The key is sent to the widget that has the focus, as a keyboard would, so Esc has to
        // work from there and not only on the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    abrirFicha();
    EXPECT_EQ(dialogos.texts(), QStringList{});

    dialogos.answer(ui::MessageResult::No);
    dialogos.driveModal([](QDialog& d) {
        escribir(d, "TX_SALUD_MEDICO", "DR PAZ");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    abrirFicha();
    EXPECT_EQ(dialogos.texts(), QStringList{pregunta});
    EXPECT_EQ(medico(), "(none)");

    // In order: Yes to saving, the refusal, Yes again on the second attempt, and the notice of
    // success.
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    dialogos.driveModal([](QDialog& d) {
        escribir(d, "TX_SALUD_MEDICO", "DR PAZ");
        // A member number without insurance, the case the save refuses, so that answering Yes on
        // closing cannot succeed yet.
        escribir(d, "TX_nro_afiliado", "55");
        clickButton(d, "BTN_CERRAR");
        EXPECT_TRUE(d.isVisible()) << "the save is refused";
        EXPECT_EQ(caja(d, "TX_nro_afiliado").text(), "55");
        caja(d, "TX_nro_afiliado").setFocus();
        // Two keys delete the two digits of "55"; without the number the refusal no longer applies
        // and closing can save.
        QTest::keyClick(&caja(d, "TX_nro_afiliado"), Qt::Key_Backspace);
        QTest::keyClick(&caja(d, "TX_nro_afiliado"), Qt::Key_Backspace);
        clickButton(d, "BTN_CERRAR");
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    abrirFicha();
    // The first text is skipped: it is the question answered No in the dialog before.
    EXPECT_EQ(dialogos.texts().mid(1),
              (QStringList{pregunta, "Debe ingresar la obra social a la que corresponde el número de afiliado", pregunta,
                           "Ficha de salud guardada con éxito"}));
    EXPECT_EQ(medico(), "DR PAZ");
}

// Each box of whom to turn to is saved to its own column and shows it again (each is typed the
// name of its column).
TEST_F(FichaSaludAlumno, EachContactBoxKeepsItsOwnColumn)
{
    // Box and column in pairs. A different text in each box makes two swapped columns show up,
    // which equal texts would hide.
    const std::pair<const char*, const char*> contactos[] = {
        {"TX_SALUD_HOSPITAL", "HOSPITAL"}, {"TX_SALUD_HOSPITALDIR", "DIRHOSPITAL"},
        {"TX_SALUD_MEDICO", "MEDICO"},     {"TX_SALUD_MEDICODIR", "DIRMEDICO"},
        {"TX_SALUD_FAMILIAR", "FAMILIAR"}, {"TX_SALUD_FAMILIARDIR", "DIRFAMILIAR"},
    };
    // One reply, for the notice of the save. Closing right after it asks nothing, since nothing is
    // left unsaved.
    dialogos.answer();
    dialogos.driveModal([&](QDialog& d) {
        for (const auto& [nombre, columna] : contactos)
            escribir(d, nombre, columna);
        clickButton(d, "BTN_GUARDAR");
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    abrirFicha();
    // A column name cannot be bound as a parameter, so it is put into the SQL text; it comes from
    // the fixed table above.
    for (const auto& [nombre, columna] : contactos)
        EXPECT_EQ(baseDatos().scalar(QString("SELECT %1 FROM SALUD_ALUM WHERE NRO_DOC = '102'").arg(columna)),
                  columna);
    // Filling the boxes from the stored row must not count as typing: this dialog is closed with
    // no reply queued and no question expected.
    dialogos.driveModal([&](QDialog& d) {
        for (const auto& [nombre, columna] : contactos)
            EXPECT_EQ(caja(d, nombre).text(), columna) << nombre;
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    abrirFicha();
    // A single text for both dialogs, the notice of the one save.
    EXPECT_EQ(dialogos.texts(), QStringList{"Ficha de salud guardada con éxito"});
}
