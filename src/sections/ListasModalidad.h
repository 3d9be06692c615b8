#pragma once

#include "data/ConsultaSql.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// What the section forms of the modality and special branches share about their lists: each
// entry shows a description and carries a code.

// A list wide enough to read its longest descriptions, with type-ahead.
QComboBox* crearListaCodigos(const char* nombre, QWidget* padre, int caracteres = 34);
// Fills the list (nothing chosen afterwards).
void llenarLista(QComboBox* lista, const ConsultaSql& consulta, const char* campoTexto, const char* campoCodigo);
// The same for a list whose codes are texts (shifts, section and course types).
void llenarListaTextos(QComboBox* lista, const ConsultaSql& consulta, const char* campoTexto,
                       const char* campoCodigo);
// The shifts of the level, or every shift when the level has none of its own.
void llenarTurnos(QComboBox* lista, const ConsultaSql& turnos, bool todosSiNoHay);
// The chosen text code ("" when none); choosing by text code (none when no entry has it).
QString textoElegido(const QComboBox* lista);
void elegirTexto(QComboBox* lista, const QVariant& codigo);
// Chooses the entry with that code; none when no entry has it.
void elegirCodigo(QComboBox* lista, const QVariant& codigo);
// The chosen entry's code; 0 when none is chosen.
qint32 codigoElegido(const QComboBox* lista);
// The text the list shows is "OTRA" / "EXTENSIÓN".
bool muestraOtra(const QComboBox* lista);
bool muestraExtension(const QComboBox* lista);
// The other terminalities already typed for the modality: the one chosen goes into `destino`;
// a cancelled list leaves it as it was.
void elegirOtraTerminalidad(qint32 modalidad, QLineEdit* destino);
// A text box for typed names and places: letters (upper-cased), digits and blanks.
QLineEdit* crearTextoAlfanumerico(const char* nombre, int largo, QWidget* padre);
// "Establecimiento:" and "Año Lectivo:" on row 0 of the layout, in boxes that look read-only.
void agregarEscuela(QGridLayout& capa, QLineEdit*& TX_NOM_ESC, QLineEdit*& TX_ANIO_LECTIVO);
// The row of a typed other terminality: its box and the "..." button that lists the ones typed
// before, with its tooltip.
QWidget* crearFilaOtra(const char* nombreCaja, const char* nombreBoton, const QString& ayuda, QWidget* padre,
                       QLineEdit*& caja, QPushButton*& boton);
