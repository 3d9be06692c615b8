#pragma once

#include <QString>
#include <Qt>
#include <QStringList>
#include <ostream>
#include "support/ImpresionQt.h"

class QWidget;

// What a section-form test does with the form's controls, found by objectName.
// Chooses the entry shown as `texto`, as a user does (the list's click runs).
void elegir(QWidget& v, const char* lista, const QString& texto);
QStringList entradas(QWidget& v, const char* lista);
QString elegida(QWidget& v, const char* lista);
void escribir(QWidget& v, const char* caja, const QString& texto);
// Gives the control the focus and types `texto` key by key to the focused widget, as a user's
// keys arrive (an editable list keeps the focus itself).
void teclear(QWidget& v, const char* control, const QString& texto);
// Presses one key (Alt+letter with Qt::AltModifier) on the focused widget.
void pulsar(QWidget& v, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
QString texto(QWidget& v, const char* caja);
// Clicks the row of the grid with the mouse, on its first column shown; clicarFila also checks
// that the row became the current one.
void clicarEnFila(QWidget& v, const char* grilla, int fila);
void clicarFila(QWidget& v, const char* grilla, int fila);
bool habilitado(QWidget& v, const char* control);
bool visible(QWidget& v, const char* control);
