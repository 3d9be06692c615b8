#include "establishment/Establecimiento.h"

#include "platform/db/DbError.h"

// What an object answers for a member its class does not implement: the general part's
// answer when the branch forwards the member, otherwise 438 or "not available yet".
template <typename Llamada>
decltype(auto) Establecimiento::responder(Miembro miembro, Llamada&& llamada) const
{
    if (contiene(entradaProtocolo(miembro).reenvian, clase())) {
        if (Establecimiento* general = parteGeneral())
            return llamada(*general);
    }
    sinCodigoPropio(miembro);
}

void lanzarNoAdmitido()
{
    throw db::DbError(kErrorNoAdmitido, "El objeto no admite esta propiedad o método");
}

void Establecimiento::sinCodigoPropio(Miembro miembro) const
{
    const EntradaProtocolo& entrada = entradaProtocolo(miembro);
    if (contiene(entrada.propias, clase()))
        throw db::DbError(kErrorNoDisponible,
                          QString("Operación no disponible todavía: %1").arg(QString::fromLatin1(entrada.nombre)));
    lanzarNoAdmitido();
}

QString Establecimiento::textoSeccion(qint32 idSeccion, short AnioLectivo)
{
    return textoSeccion(idSeccion, AnioLectivo, nullptr, false);
}

// Each member's forwarder: the general part's answer where the class forwards it, otherwise
// the protocol's error.
#define POR_OMISION(valor)
#define MIEMBRO(Retorno, nombre, sufijo, firma, argumentos, ...)                                          \
    Retorno Establecimiento::nombre firma                                                                 \
    {                                                                                                     \
        return responder(Miembro::nombre##sufijo, [&](Establecimiento& g) { return g.nombre argumentos; }); \
    }
#define MIEMBRO_BASE MIEMBRO
#define FIRMA_EXTRA MIEMBRO
#include "establishment/MiembrosEstablecimiento.inc"
#undef FIRMA_EXTRA
#undef MIEMBRO_BASE
#undef MIEMBRO
#undef POR_OMISION
