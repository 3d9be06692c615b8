/*
 * Checks that the text boxes of several student windows hold no more characters than the size
 * listed for each. A table pairs a function that creates each window with its boxes and sizes. For
 * each entry the window is created and activated, each box is made reachable, one character too
 * many is typed, and the text is read back. A new box needs only a new line in the table, provided
 * its type is one that textoDeCaja can read.
 */
#include "EscuelaConAlumnos.h"

#include "students/F_ALUMNOS_FLIA_TRANSITORIO.h"
#include "students/F_ALUMNO_FLIA.h"
#include "students/F_CALIFIC_EGB.h"
#include "students/F_ESTADOS_INSCR.h"
#include "students/F_FICHA_SALUD.h"
#include "students/F_Motivo_Baja.h"
#include "students/F_Nuevo_Promocion_Alumnos.h"
#include "students/F_TUTORES_ALUM.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

using LimitesCajasAlumnos = EscuelaConAlumnos;

QString textoDeCaja(QWidget& caja)
{
    if (auto* linea = qobject_cast<QLineEdit*>(&caja))
        return linea->text();
    if (auto* plano = qobject_cast<QPlainTextEdit*>(&caja))
        return plano->toPlainText();
    if (auto* rico = qobject_cast<QTextEdit*>(&caja))
        return rico->toPlainText();
    if (auto* lista = qobject_cast<QComboBox*>(&caja))
        return lista->currentText();
    // A widget of another type reads as empty, which fails the comparison, since every listed size
    // is above zero.
    return {};
}

// The box shown and enabled as the branch or mode that asks it shows it.
void mostrarCaja(QWidget& ventana, QWidget& caja)
{
    // Qt neither shows nor enables a child whose parent is hidden or disabled, so every container
    // up to the window, which is left alone, is opened as well.
    for (QWidget* w = &caja; w && w != &ventana; w = w->parentWidget()) {
        w->setVisible(true);
        w->setEnabled(true);
    }
}

}  // namespace

// Every box whose text is saved takes at most the size of its column: one character more, typed
// into the focused box, is not taken.
TEST_F(LimitesCajasAlumnos, CadaCajaTomaALoSumoElTamanioDeSuColumna)
{
    struct Caso {
        const char* caja;
        int tamanio;
    };
    struct Ventana {
        const char* nombre;
        // Creation is put off until the loop reaches the entry, and the caller owns the window
        // returned.
        std::function<QWidget*()> crear;
        std::vector<Caso> casos;
    };
    const Ventana ventanas[] = {
        {"F_ALUMNO_FLIA",
         [] { return new F_ALUMNO_FLIA; },
         {{"TX_APELL_ALUMNO", 50},
          {"TX_NOMBRE_ALUMNO", 50},
          {"TX_NRO_CALLE", 10},
          {"CB_lengua_hablada", 50},
          {"TX_MEDICACION", 255},
          {"TX_LUGAR_INTEGRACION", 50}}},
        {"F_ALUMNOS_FLIA_TRANSITORIO",
         [] { return new F_ALUMNOS_FLIA_TRANSITORIO; },
         {{"TX_APELL_ALUMNO", 50}, {"TX_NRO_CALLE", 10}}},
        {"F_TUTORES_ALUM",
         [] { return new F_TUTORES_ALUM; },
         {{"TX_Apellidos_Tutor", 50}, {"TX_profesion", 50}, {"TX_domic_nro_tutor", 10}}},
        {"F_FICHA_SALUD",
         [] { return new F_FICHA_SALUD; },
         {{"TX_OBRA_SOCIAL", 50}, {"TX_SALUD_HOSPITAL", 255}, {"TX_ITEM5_DESC", 255}}},
        {"F_Motivo_Baja",
         [] { return new F_Motivo_Baja; },
         {{"TX_OTRA_CAUSA_CAMBIO", 50}, {"TX_Cambia_a_localidad", 50}, {"TX_OTRA_CAUSA", 50},
          {"txt_comentarioError", 50}}},
        {"F_ESTADOS_INSCR", [] { return new F_ESTADOS_INSCR; }, {{"TX_COMENTARIO", 255}}},
        {"F_CALIFIC_EGB", [] { return new F_CALIFIC_EGB; }, {{"tx_observacion", 50}}},
        {"F_Nuevo_Promocion_Alumnos", [] { return new F_Nuevo_Promocion_Alumnos; }, {{"TX_COMENTARIO", 255}}},
    };
    for (const Ventana& v : ventanas) {
        std::unique_ptr<QWidget> ventana(v.crear());
        ventana->show();
        // Typed keys go to the focused box, and a widget gets the application's focus only in the
        // active window.
        QApplication::setActiveWindow(ventana.get());
        for (const Caso& c : v.casos) {
            QWidget& caja = findByName<QWidget>(*ventana, c.caja);
            mostrarCaja(*ventana, caja);
            // For a size of 10, eleven letters are typed and exactly ten must remain, so a limit
            // that is too low fails just like one that is too high.
            teclear(*ventana, c.caja, QString(c.tamanio + 1, QLatin1Char('A')));
            EXPECT_EQ(textoDeCaja(caja), QString(c.tamanio, QLatin1Char('A'))) << v.nombre << " " << c.caja;
        }
    }
    // No box may have appeared in any window: the extra character is dropped silently.
    EXPECT_EQ(dialogos.texts(), QStringList());
}
