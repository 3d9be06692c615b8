#pragma once

#include <QStringList>

#include <initializer_list>

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;

// Controls of the windows, named after the system's control names (objectName).

// A push button that Enter does not press by default (Enter moves to the next control).
QPushButton* crearBoton(const char* nombre, const QString& titulo, QWidget* padre);
// Makes `boton` what Enter presses in its dialog (from a box, a list, a grid); a button that
// has the focus is still the one Enter presses. Call it once the dialog's buttons exist.
void hacerBotonPredeterminado(QPushButton* boton);
// A text box; largo 0 admits any length.
QLineEdit* crearTexto(const char* nombre, int largo, QWidget* padre);
// A list whose typed letters choose the first entry that begins with them.
QComboBox* crearCombo(const char* nombre, QWidget* padre);

// A box the user reads but never changes: read-only, greyed like the window, and left out of
// the Tab chain (a click still selects its text to copy it).
void bloquearCaja(QLineEdit* caja);
void bloquearCaja(QPlainTextEdit* caja);
// Wide enough to show `caracteres` capital letters, so a whole name or place can be read.
void ajustarAncho(QWidget* control, int caracteres);
// A locked box at least as wide as the text it holds, so the window opens showing all of it.
void ajustarAlTexto(QLineEdit* caja);
// A window at least as wide as its caption and the title bar's buttons, so the caption is not cut.
void ajustarAlTitulo(QWidget* ventana);
// Grows a window to what its content asks once its data is in (a grid's columns), within the screen.
void ajustarAlContenido(QWidget* ventana);
// A row with a caption and the locked box `TX_ANIO_LECTIVO` that shows a school year; the box is
// returned in `caja`.
QHBoxLayout* crearFilaAnio(const QString& titulo, QLineEdit*& caja, QWidget* padre);
// `texto` with its mnemonic moved, from where it stands, to the first letter (A to Z) that no
// caption of `otros` holds as its own, so a caption made of a variable word ("Imprimir &" and
// the branch's word) does not share a letter with the others; no mnemonic when all are taken.
QString conLetraLibre(const QString& texto, const QStringList& otros);
// The same for a button against the other captions of its window.
void liberarLetra(QAbstractButton* boton);
// The Tab chain of a window, in reading order.
void ordenarTab(std::initializer_list<QWidget*> controles);
