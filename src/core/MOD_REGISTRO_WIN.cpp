/*
 * Passes program lookup, the system program folders and waiting runs straight to the shell layer,
 * adding no logic.
 */
#include "core/MOD_REGISTRO_WIN.h"

#include "platform/shell/Processes.h"
#include "platform/shell/Programs.h"

QString retornarRutaPrograma(const QString& programa)
{
    return shell::findProgram(programa);
}

QStringList retornarCarpetasSistema()
{
    return shell::systemProgramFolders();
}

int ejecutarYEsperar(const QString& programa, const QStringList& argumentos)
{
    return shell::runAndWait(programa, argumentos);
}
