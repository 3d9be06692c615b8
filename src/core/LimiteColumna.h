#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// A box bound to a column takes at most the column's declared size, read from the open
// database's schema: what the data layer would refuse cannot be typed or pasted. A column
// that is not a sized text (or no open database) leaves the box as it is.

// The declared size of the text column; 0 when it has none.
int tamanioColumna(const QString& tabla, const QString& columna);
void limitarAColumna(QLineEdit* caja, const QString& tabla, const QString& columna);
// A multi-line box keeps its text within the size by refusing what goes beyond it.
void limitarAColumna(QPlainTextEdit* caja, const QString& tabla, const QString& columna);
