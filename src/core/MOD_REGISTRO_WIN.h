#pragma once

#include <QString>
#include <QStringList>

// Installed programs and the folders where the system keeps them. There is no registry
// here: a program is found where the system installs programs (PATH, the program folders
// and the desktop's application entries).

// Full path of the installed program `programa` ("libreoffice"), "" when it is not installed.
QString retornarRutaPrograma(const QString& programa);

// The folders where the system keeps the desktop's programs, editors among them ("/usr/bin").
QStringList retornarCarpetasSistema();

// Runs the program with its arguments (no command interpreter in between) and waits until
// it ends, while the windows keep answering. Its exit code; -1 when it could not be started
// or did not end normally.
int ejecutarYEsperar(const QString& programa, const QStringList& argumentos = {});
