#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls the sections windows share.

// The window's heading: bold, larger, centred.
QLabel* crearTitulo(const char* nombre, const QString& texto, QWidget* padre);
// The window takes as its caption what its heading says when it opens (the heading changes
// with the mode the window is opened in).
void titularConEncabezado(QWidget* ventana, QLabel* titulo);
// "Establecimiento:" TX_NOM_ESC and "Año Lectivo:" TX_ANIO_LECTIVO on row `fila` of the layout,
// read-only.
void agregarDatosEscuela(QGridLayout& capa, int fila, QLineEdit*& TX_NOM_ESC, QLineEdit*& TX_ANIO_LECTIVO);
// The current school's name and the working year.
void mostrarDatosEscuela(QLineEdit* TX_NOM_ESC, QLineEdit* TX_ANIO_LECTIVO);
// BTN_AYUDA: a picture button (F1 too) that opens the page of the manual.
QPushButton* crearBotonAyuda(const QString& pagina, QWidget* padre);
