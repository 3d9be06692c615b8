/*
 * Answers the library questions by clicking radio buttons, saves, and compares the BIBLIOTECA rows
 * with the answers. The window is then opened again to see them loaded and to change the first
 * one.
 */
#include "PerfilDePrueba.h"

#include "core/ModuleMensajes.h"
#include "profile/F_ESTADO_BIBLIOTECA.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QRadioButton>

namespace {

class Biblioteca : public PerfilDePrueba {
protected:
    // Buttons go in pairs: question p has 2(p-1), stored as 1, and the next one, stored as 0.
    // Button 5 is therefore question 3 with 0.
    static QRadioButton& opcion(QDialog& d, int indice)
    {
        return findByName<QRadioButton>(d, "Option1_" + QString::number(indice));
    }
    void guardar(QDialog& d)
    {
        dialogos.answer();
        clickButton(d, "BtnGuardarEstado");
    }
    static QStringList guardados()
    {
        return filas("SELECT IDDATO, VALOR FROM BIBLIOTECA WHERE CLAVE = ? ORDER BY IDDATO", {kClave});
    }
};

}  // namespace

TEST_F(Biblioteca, WithoutALibraryOnlyTheFirstAnswerStays)
{
    conVentana([] { F_ESTADO_BIBLIOTECA().abrir(); },
               [&](QDialog& d) {
                   comprobarTeclado(d, "Option1_0");
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), "Debe contestar todas las preguntas.");
                   opcion(d, 0).click();
                   // Alternates the answers: even questions take the first button of the pair, odd
                   // ones the second. Question 6 stays open, so the save is still refused.
                   for (int pregunta = 2; pregunta <= 5; ++pregunta)
                       opcion(d, 2 * (pregunta - 1) + (pregunta % 2)).click();
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), "Debe contestar todas las preguntas.");
                   opcion(d, 10).click();
                   guardar(d);
                   // A second save must replace the rows, not add six more.
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
               });
    EXPECT_EQ(guardados(), (QStringList{"1/1", "2/1", "3/0", "4/1", "5/0", "6/1"}));

    conVentana([] { F_ESTADO_BIBLIOTECA().abrir(); },
               [&](QDialog& d) {
                   EXPECT_TRUE(opcion(d, 5).isChecked());
                   EXPECT_TRUE(opcion(d, 10).isChecked());
                   // The second answer to question 1 clears and disables the others, and saving
                   // removes their rows.
                   opcion(d, 1).click();
                   EXPECT_FALSE(opcion(d, 10).isChecked());
                   EXPECT_FALSE(opcion(d, 10).isEnabled());
                   guardar(d);
               });
    EXPECT_EQ(guardados(), QStringList{"1/0"});
}
