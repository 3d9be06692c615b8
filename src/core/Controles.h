#pragma once

class QLineEdit;
class QPushButton;
class QString;
class QWidget;

// Controls of the windows, named after the system's control names (objectName).

// A push button that Enter does not press by default (Enter moves to the next control).
QPushButton* crearBoton(const char* nombre, const QString& titulo, QWidget* padre);
// A text box; largo 0 admits any length.
QLineEdit* crearTexto(const char* nombre, int largo, QWidget* padre);
