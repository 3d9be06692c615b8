/*
 * Puts a catch around window commands and load steps, so a standard exception stops here; only the
 * command form rolls back and tells the user.
 */
#include "core/AccionesVentana.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/db/DbError.h"

namespace {

void deshacerTransaccionesAbiertas()
{
    if (!estaBaseAbierta())
        return;
    // Repeats until the depth is 0, so nested transactions are undone too before the error box is
    // shown.
    while (baseDatos().transactionDepth() > 0)
        baseDatos().rollbackTransaction();
}

}  // namespace

void ejecutarAccion(const std::function<void()>& accion)
{
    try {
        accion();
    } catch (const db::DbError& error) {
        deshacerTransaccionesAbiertas();
        mostrarError(error.text());
    } catch (const std::exception& error) {
        deshacerTransaccionesAbiertas();
        mostrarError(QString::fromUtf8(error.what()));
    }
}

void intentarPaso(const std::function<void()>& paso)
{
    try {
        paso();
    } catch (const std::exception&) {  // what the step could not read stays as it was; the next step runs
    }
}
