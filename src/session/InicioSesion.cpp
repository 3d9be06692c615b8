#include "session/InicioSesion.h"

#include "data/consultasEstablecimiento.h"
#include "data/consultasUsuarios.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"

#include <memory>

SesionEstablecimiento crearEstablecimientoSesion(const QString& usuario)
{
    asignarEstablecimientoActual(nullptr);
    asignarClaveSesion(QString());

    QString clave;
    try {
        clave = retornarClaveUsuario(usuario);
    } catch (const db::DbError&) {
        // An unreadable user row leaves the key empty, which no school of the master has.
    }

    bool enMaestro = true;
    try {
        enMaestro = !retornarDatosEstablecimiento(clave).eof();
    } catch (const db::DbError&) {
        // Only a school known to be missing is offered the change of key.
    }
    if (!enMaestro)
        return {ResultadoSesion::FueraDelMaestro, clave};

    std::unique_ptr<Establecimiento> establecimiento = crearEstablecimiento(extraerTipoOrganizacion(clave));
    if (!establecimiento)
        return {ResultadoSesion::TipoSinRama, clave};
    try {
        establecimiento->Clave(clave);
    } catch (const db::DbError&) {
        // The object works from its key alone; its row is read again where it is needed.
    }
    asignarEstablecimientoActual(std::move(establecimiento));
    return {ResultadoSesion::Iniciada, clave};
}

QString textoTipoSinRama(const QString& clave)
{
    return QStringLiteral("El tipo de organización \"%1\" de la clave %2 no corresponde a ninguna rama de "
                          "enseñanza del sistema. No puede iniciar la sesión.")
        .arg(extraerTipoOrganizacion(clave), clave);
}
