/*
 * Fills in the environment questions by keyboard and clicks, and checks that a save leaves eight
 * rows in MEDIO_AMBIENTE, one for each code, answered or not. Reopening the window shows the
 * stored answers, and a change is saved over the same rows.
 */
#include "PerfilDePrueba.h"

#include "core/ModuleMensajes.h"
#include "profile/F_MEDIO_AMBIENTE.h"
#include "profile/OpcionesPerfil.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

class MedioAmbiente : public PerfilDePrueba {
protected:
    static QLineEdit& caja(QDialog& d, const char* nombre) { return findByName<QLineEdit>(d, nombre); }
    static QCheckBox& casilla(QDialog& d, const char* nombre) { return findByName<QCheckBox>(d, nombre); }
    void guardar(QDialog& d)
    {
        dialogos.answer();
        clickButton(d, "BtnGuardar");
    }
    // Each row reads as code/value/description; a rank left empty shows as "-".
    static QStringList guardados()
    {
        return filas("SELECT CODIGO, VALOR, DESCRIPCION FROM MEDIO_AMBIENTE WHERE CLAVE = ? ORDER BY CODIGO", {kClave});
    }
};

}  // namespace

TEST_F(MedioAmbiente, AnswersAreEightRowsWhateverTheNumberOfSaves)
{
    conVentana([] { F_MEDIO_AMBIENTE().abrir(); },
               [&](QDialog& d) {
                   comprobarTeclado(d, "chkProyecto_0");
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), preguntaSinContestar(1));
                   casilla(d, "chkProyecto_0").click();
                   // Typed in lower case to see it stored in capitals.
                   QTest::keyClicks(&caja(d, "txtProyecto"), "huerta 2");
                   guardar(d);
                   // No rank has been typed yet, and still the refusal names question 3: the
                   // ranking may be left empty.
                   EXPECT_EQ(ultimoMensaje(), preguntaSinContestar(3));

                   // Ranks take 1 to 6 only; Backspace clears one.
                   QTest::keyClicks(&caja(d, "txtImpacto_2"), "7a3");
                   EXPECT_EQ(caja(d, "txtImpacto_2").text(), "3");
                   QTest::keyClick(&caja(d, "txtImpacto_2"), Qt::Key_Backspace);
                   EXPECT_EQ(caja(d, "txtImpacto_2").text(), "");
                   QTest::keyClicks(&caja(d, "txtImpacto_2"), "1");
                   QTest::keyClicks(&caja(d, "txtImpacto_6"), "2");
                   // Another problem named but not ranked is not stored.
                   QTest::keyClicks(&caja(d, "txtOtras"), "fabrica");

                   casilla(d, "chkSalud_0").click();
                   QTest::keyClicks(&caja(d, "txtSalud"), "asma");
                   // The two boxes exclude each other: choosing the second unchecks the first and
                   // empties and disables its text, which is why row 8 is stored as 0 with no
                   // text.
                   casilla(d, "chkSalud_1").click();
                   EXPECT_FALSE(casilla(d, "chkSalud_0").isChecked());
                   EXPECT_EQ(caja(d, "txtSalud").text(), "");
                   EXPECT_FALSE(caja(d, "txtSalud").isEnabled());
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
                   // Saved twice so that appended rows would show as sixteen.
                   guardar(d);
               });
    // The number in a txtImpacto name is the code of its row: boxes 2 and 6 hold ranks 1 and 2,
    // and codes 3, 4, 5 and 7 are kept without a rank.
    const QStringList esperado{"1/1/HUERTA 2", "2/1/-", "3/-/-", "4/-/-", "5/-/-", "6/2/-", "7/-/-", "8/0/"};
    EXPECT_EQ(guardados(), esperado);

    conVentana([] { F_MEDIO_AMBIENTE().abrir(); },
               [&](QDialog& d) {
                   EXPECT_TRUE(casilla(d, "chkProyecto_0").isChecked());
                   EXPECT_EQ(caja(d, "txtProyecto").text(), "HUERTA 2");
                   EXPECT_EQ(caja(d, "txtImpacto_6").text(), "2");
                   EXPECT_TRUE(casilla(d, "chkSalud_1").isChecked());
                   // A rank for the other problem stores its text.
                   QTest::keyClicks(&caja(d, "txtImpacto_7"), "3");
                   QTest::keyClicks(&caja(d, "txtOtras"), "fabrica");
                   guardar(d);
               });
    EXPECT_EQ(guardados().size(), 8);
    // Position 6 is the seventh row, code 7.
    EXPECT_EQ(guardados().at(6), "7/3/FABRICA");
}
