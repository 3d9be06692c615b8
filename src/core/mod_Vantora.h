#pragma once

#include <QString>

// Product name and version, as the captions and messages show them ("Vantora 5.0").
QString nombreProducto();
QString versionProducto();
QString tituloPrograma();

// The program's entry: refuses a second copy, opens the database and shows the login
// window. Answers whether a window is open, so the caller runs the event loop.
bool Main();
// Lets go of the single-instance lock (at the end of the run; tests between cases).
void liberarInstancia();

// Create and show the login window / the main window (modeless).
bool mostrarInicioSesion();
bool mostrarMenuPrincipal();

// True when the schema is the current one; without table BIBLIOTECA the database is
// marked as version "40". A database without the version property raises.
bool verificarVersionBase();
