#pragma once

#include <QString>

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// A box bound to a column takes at most the column's declared size, read from the open
// database's schema: what the data layer would refuse cannot be typed or pasted. A column
// that is not a sized text (or no open database) leaves the box as it is, and a box already
// shorter than its column keeps its own length.

// The declared size of the text column; 0 when it has none.
int tamanioColumna(const QString& tabla, const QString& columna);
void limitarAColumna(QLineEdit* caja, const QString& tabla, const QString& columna);
// A multi-line box keeps its text within the size by refusing what goes beyond it.
void limitarAColumna(QPlainTextEdit* caja, const QString& tabla, const QString& columna);
void limitarAColumna(QTextEdit* caja, const QString& tabla, const QString& columna);
// An editable list limits the text typed in it; a list that is not editable is left as it is.
void limitarAColumna(QComboBox* lista, const QString& tabla, const QString& columna);

// A box of a window and a column its text is written to.
struct CajaColumna {
    QWidget* caja;  // a QLineEdit, QPlainTextEdit, QTextEdit or QComboBox
    const char* tabla;
    const char* columna;
};
// Limits each box to its column; a box whose text goes to several columns, listed once for
// each, takes the smallest.
void limitarAColumnas(std::initializer_list<CajaColumna> cajas);
