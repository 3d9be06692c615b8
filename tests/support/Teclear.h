#pragma once

#include <QString>

class QWidget;

// Types as a user does into the control `nombre` of `ventana`: the focus goes to it, a text box
// has what it holds selected, the keys of `texto` go to the focused widget, and Tab leaves it.
// On a list the keys choose the entry by its first letters (keep a TecleoSeguido alive for
// more than one letter).
void teclear(QWidget& ventana, const QString& nombre, const QString& texto);
// Pastes as a user does into the control `nombre` of `ventana`: `texto` goes onto the clipboard,
// the focus to the control (a text box has what it holds selected), Ctrl+V to the focused widget,
// and Tab leaves it.
void pegar(QWidget& ventana, const QString& nombre, const QString& texto);
