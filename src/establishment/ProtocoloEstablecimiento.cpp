#include "establishment/ProtocoloEstablecimiento.h"

#include <array>

namespace {

using C = ClaseEstablecimiento;
constexpr Clases kNinguna = 0;
constexpr Clases kGral = bitDe(C::Gral);
constexpr Clases kLas12 = de({C::Inicial, C::EGB, C::BS, C::EGBA, C::AE, C::CEC, C::Polimodal, C::AA, C::CENS,
                              C::FP, C::FC, C::Especial});
constexpr Clases kTodas = kGral | kLas12;

// Who answers each member, in the order of Miembro: both come from the one list.
constexpr auto tablaProtocolo()
{
    using enum ClaseEstablecimiento;
    return std::array{
#define MIEMBRO(Retorno, nombre, sufijo, firma, argumentos, propias, reenvian) \
    EntradaProtocolo{Miembro::nombre##sufijo, #nombre, propias, reenvian},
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
