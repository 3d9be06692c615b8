// The check of a typed document before a student is admitted, as most branches make it.
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "establishment/AdmisionDocumento.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/db/Recordset.h"

// `modalidad` plays no part here; the level counts only through the double-inscription check.
AdmisionDocumento EstablecimientoGral::validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion,
                                             short nivel, qint32 /*modalidad*/, short AnioLectivo)
{
    const QString clave = Clave();
    // That check goes in as a callable, so its query runs only if validarAdmision calls it. The
    // lambda refers to `clave` and the arguments by reference and must not outlive this call.
    return validarAdmision(
        tipoDoc, nroDoc, idSeccion, AnioLectivo, clave, establecimientoActual(),
        [&] { return nivelPermiteInscripcionDoble(nivel, tipoDoc, nroDoc, AnioLectivo, clave); }, ".");
}

AdmisionDocumento EstablecimientoGral::validaInscripcionTransitoria(const QString& tipoDoc, const QString& nroDoc, short nivel,
                                                        qint32 /*modalidad*/, short AnioLectivo)
{
    const QString clave = Clave();
    // std::nullopt stands where the section would go, since a temporary inscription is checked by
    // level alone.
    return validarAdmision(
        tipoDoc, nroDoc, std::nullopt, AnioLectivo, clave, establecimientoActual(),
        [&] { return nivelPermiteInscripcionDoble(nivel, tipoDoc, nroDoc, AnioLectivo, clave); }, ".");
}

// Every level the query returns must be compatible with `ct_nivel`: the first that is not ends the
// loop with false, and a query without rows gives true.
bool EstablecimientoGral::nivelPermiteInscripcionDoble(short ct_nivel, const QString& tipoDoc, const QString& nroDoc,
                                                       short AnioLectivo, const QString& clave)
{
    const ConsultaSql niveles = sqlNivelesInscripcionAlumno(tipoDoc, nroDoc, AnioLectivo, clave);
    db::Recordset rs = baseDatos().openRecordset(niveles.sql, niveles.params);
    for (; !rs.eof(); rs.moveNext()) {
        if (!existeNivelCompatible(ct_nivel, static_cast<short>(rs.value(0).toInt())))
            return false;
    }
    return true;
}
