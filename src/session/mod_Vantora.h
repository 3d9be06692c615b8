#pragma once

#include <QString>
#include <memory>

class F_MENU_PPAL;

// The program's entry: refuses a second copy, opens the database and shows the login
// window. Answers whether a window is open, so the caller runs the event loop.
bool Main();
// The "Base de datos" box of a database that did not open.
void mostrarErrorBase(const QString& texto);
// Removes the working folders of exports and imports that a stopped run left (Main does it
// once it holds the program folder).
void borrarRestosDeOperaciones();
// Lets go of the single-instance lock (at the end of the run; tests between cases).
void liberarInstancia();

// Create and show the login window (modeless).
bool mostrarInicioSesion();
// The main window is built apart from being shown: the login builds it while the password is
// checked, and shows it (modeless) only once the session has begun.
std::unique_ptr<F_MENU_PPAL> construirMenuPrincipal();
void mostrarMenuPrincipal(std::unique_ptr<F_MENU_PPAL> ventana);
