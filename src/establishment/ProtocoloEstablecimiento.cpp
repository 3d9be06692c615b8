#include "establishment/ProtocoloEstablecimiento.h"

#include "establishment/RasgosRama.h"

#include <array>

namespace {

// A branch of `propias` has code of its own even where `reenvian` names every branch.
constexpr EntradaProtocolo entradaDe(Miembro miembro, const char* nombre, Clases propias, Clases reenvian)
{
    return {miembro, nombre, propias, excepto(reenvian, propias)};
}

// Who answers each member, in the order of Miembro: both come from the one list.
constexpr auto tablaProtocolo()
{
    using enum ClaseEstablecimiento;
    return std::array{
#define MIEMBRO(Retorno, nombre, sufijo, firma, argumentos, propias, reenvian) \
    entradaDe(Miembro::nombre##sufijo, #nombre, propias, reenvian),
#define MIEMBRO_BASE MIEMBRO
#define FIRMA_EXTRA(...)
#include "establishment/MiembrosEstablecimiento.inc"
#undef FIRMA_EXTRA
#undef MIEMBRO_BASE
#undef MIEMBRO
    };
}
constexpr auto kProtocolo = tablaProtocolo();

}  // namespace

QString nombreClase(ClaseEstablecimiento clase)
{
    static const std::array<const char*, kCantidadClases> nombres{
        "Gral", "Inicial", "EGB", "BS", "EGBA", "AE", "CEC", "Polimodal", "AA", "CENS", "FP", "FC", "Especial"};
    return QString::fromLatin1(nombres[static_cast<std::size_t>(clase)]);
}

const EntradaProtocolo& entradaProtocolo(Miembro miembro)
{
    return kProtocolo[static_cast<std::size_t>(miembro)];
}
