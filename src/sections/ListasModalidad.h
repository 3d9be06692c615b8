#pragma once

#include "data/ConsultaSql.h"
#include "sections/FormularioSeccion.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// What the section forms of the modality and special branches add to the shared form helpers:
// lists of codes, the shifts, "OTRA" and "EXTENSIÓN", the other-terminality row.

// A list wide enough to read its longest descriptions, with type-ahead.
QComboBox* crearListaCodigos(const char* nombre, QWidget* padre, int caracteres = 34);
// The shifts of the level, or every shift when the level has none of its own.
void llenarTurnos(QComboBox* lista, const ConsultaSql& turnos, bool todosSiNoHay);
// The text the list shows is "OTRA" / "EXTENSIÓN".
bool muestraOtra(const QComboBox* lista);
bool muestraExtension(const QComboBox* lista);
// The other terminalities already typed for the modality: the one chosen goes into `destino`;
// a cancelled or empty list leaves it as it was.
void elegirOtraTerminalidad(qint32 modalidad, QLineEdit* destino);
// A text box for typed names and places: letters (upper-cased), digits and blanks.
QLineEdit* crearTextoAlfanumerico(const char* nombre, int largo, QWidget* padre);
// The row of a typed other terminality: its box and the "..." button that lists the ones typed
// before, with its tooltip.
QWidget* crearFilaOtra(const char* nombreCaja, const char* nombreBoton, const QString& ayuda, QWidget* padre,
                       QLineEdit*& caja, QPushButton*& boton);
