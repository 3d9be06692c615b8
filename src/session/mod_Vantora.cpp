#include "session/mod_Vantora.h"

#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "exchange/Exportador.h"
#include "exchange/importacion/iMPORTADOR.h"
#include "platform/db/DbError.h"
#include "platform/shell/SingleInstanceLock.h"
#include "session/F_CLAVE.h"
#include "session/F_MENU_PPAL.h"
#include "session/RegistroVentanas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {
std::unique_ptr<shell::SingleInstanceLock>& bloqueo()
{
    static std::unique_ptr<shell::SingleInstanceLock> b;
    return b;
}
}  // namespace

bool Main()
{
    const QString carpeta = contexto().carpetaProgramaFija.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                     : contexto().carpetaProgramaFija;
    auto lock = std::make_unique<shell::SingleInstanceLock>("Vantora50", carpeta);
    if (!lock->tryLock()) {
        mostrarInformacion(tituloPrograma() + " esta en uso");
        return false;
    }
    bloqueo() = std::move(lock);
    registrarVentanas();
    // A changed file's integrity check runs once the login window shows (F_CLAVE).
    const QString problema = conectarBase(true);
    if (!problema.isEmpty())
        mostrarErrorBase(problema);
    borrarRestosDeOperaciones();
    if (!estaBaseAbierta())
        return false;
    return mostrarInicioSesion();
}

void mostrarErrorBase(const QString& texto)
{
    mostrarMensaje(texto, ui::MessageIcon::Information, db::kDatabaseBoxTitle);
}

void borrarRestosDeOperaciones()
{
    // An export or an import cut short (the program was stopped) left its working folder,
    // with copies of school data, inside the program folder; no other copy of the program
    // uses it now.
    for (const QString& carpeta : {Exportador::carpetaExportacion(), iMPORTADOR::carpetaImportacion()})
        if (QFileInfo::exists(carpeta))
            QDir(carpeta).removeRecursively();
}

void liberarInstancia()
{
    bloqueo().reset();
}

// The login and main windows are modeless and one at a time; each deletes itself on close.
bool mostrarInicioSesion()
{
    auto* ventana = new F_CLAVE;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->show();
    return true;
}

std::unique_ptr<F_MENU_PPAL> construirMenuPrincipal()
{
    return std::make_unique<F_MENU_PPAL>();
}

void mostrarMenuPrincipal(std::unique_ptr<F_MENU_PPAL> ventana)
{
    // Shown, it deletes itself on close.
    ventana.release()->show();
}
