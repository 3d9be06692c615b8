#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

class QWidget;

// What a keyboard user meets in a window that is shown and active (a modal window inside its
// test's driver, a plain window after show()). One call per window:
//
//     comprobarTeclado(d, "TX_NOMBRE");
//
// checks that the focus is on `primerFoco`; that the Tab chain, from that control once round,
// follows the visual reading order (rows top to bottom and left to right, each group box or
// container read whole where it stands), or `orden` when given (objectNames, from the first
// focus); that no read-only box is in the chain and every read-only box looks greyed; that
// every push button has a mnemonic; and that the window fits a 1024x768 screen. Failures are
// reported to the running test, each naming the control.
void comprobarTeclado(QWidget& ventana, const QString& primerFoco, const QStringList& orden = {});

// The mnemonic letters that two shown controls of the window (buttons, labelled boxes, group
// boxes, tabs, the menu bar's menus) share, one text per letter: "Alt+G: Nro.Legajo / Guardar".
QStringList choquesDeMnemonicos(QWidget& ventana);

// The objectNames (the class name of an unnamed control) of the controls that Tab visits,
// from the control with the focus, once round.
QStringList cadenaTab(QWidget& ventana);
// The same controls in the visual reading order, from the first of cadenaTab.
QStringList ordenVisual(QWidget& ventana);

// While it lives, letters typed on a list add up into one search however slowly the test
// runs, as a user's quick typing does.
class TecleoSeguido {
public:
    TecleoSeguido() : antes_(QApplication::keyboardInputInterval()) { QApplication::setKeyboardInputInterval(60000); }
    ~TecleoSeguido() { QApplication::setKeyboardInputInterval(antes_); }
    TecleoSeguido(const TecleoSeguido&) = delete;
    TecleoSeguido& operator=(const TecleoSeguido&) = delete;

private:
    int antes_;
};
