#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QFontMetrics>
#include <QTest>

using MovimientoAnterior = EscuelaConAlumnos;

// The chooser opens wide enough for its whole caption in a title bar, and each button answers
// its choice; closing it cancels.
TEST_F(MovimientoAnterior, ShowsItsWholeCaptionAndAnswersTheChoice)
{
    struct Caso {
        const char* tecla;  // Alt+letter, none: the window is closed
        std::optional<bool> compensa;  // none: cancelled
    };
    const Caso casos[] = {
        {"f", false},
        {"c", true},
        {nullptr, std::nullopt},
    };
    for (const Caso& c : casos) {
        dialogos.driveModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Movimiento de alumnos");
            QFont negrita = d.font();
            negrita.setBold(true);
            EXPECT_GT(d.width(), QFontMetrics(negrita).horizontalAdvance(d.windowTitle()) + 100)
                << "the caption and the title bar's buttons";
            comprobarTeclado(d, "BTN_Final");
            if (c.tecla) {
                QTest::keyClick(d.focusWidget(), c.tecla[0], Qt::AltModifier);
                QTest::qWait(250);  // the button clicks once its press animation ends
            }
            return 0;
        });
        const std::optional<MovimientoElegido> eleccion = abridoresAlumnos().F_MovimientoAnterior.abrir();
        EXPECT_EQ(eleccion ? std::optional(eleccion->compensa) : std::nullopt, c.compensa)
            << (c.tecla ? c.tecla : "close");
    }
}
