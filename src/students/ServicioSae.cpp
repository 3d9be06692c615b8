/*
 * Keeps the food service rows of inscriptions, checking for existing rows before it adds or
 * removes one.
 */
#include "students/ServicioSae.h"

#include "data/Mdb.h"

namespace {

const QString kTabla = QStringLiteral("ALUMNO_SAE");

}  // namespace

void reemplazarServicioSae(short codigo, qint32 idInscripcion)
{
    // Delete and insert belong together: if either throws, commit is not reached.
    db::Transaction transaccion(baseDatos());
    borrarRegistros(kTabla, QStringLiteral("WHERE IDINSCRIPCION = ?"), {idInscripcion});
    insertarRegistros(kTabla, QStringLiteral("(CODIGO, IDINSCRIPCION) VALUES (?, ?)"), {codigo, idInscripcion});
    transaccion.commit();
}

bool agregarServicioSae(short codigo, qint32 idInscripcion)
{
    // Looks at the inscription alone, so a different service, or the same one, also blocks the
    // insert.
    if (existenRegistros(kTabla, QStringLiteral("WHERE IDINSCRIPCION = ?"), {idInscripcion}))
        return false;
    insertarRegistros(kTabla, QStringLiteral("(CODIGO, IDINSCRIPCION) VALUES (?, ?)"), {codigo, idInscripcion});
    return true;
}

bool quitarServicioSae(short codigo, qint32 idInscripcion)
{
    // Both values must match; another service is left in place.
    const QString condicion = QStringLiteral("WHERE CODIGO = ? AND IDINSCRIPCION = ?");
    if (!existenRegistros(kTabla, condicion, {codigo, idInscripcion}))
        return false;
    borrarRegistros(kTabla, condicion, {codigo, idInscripcion});
    return true;
}
