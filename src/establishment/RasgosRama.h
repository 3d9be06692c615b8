#pragma once

#include "establishment/ProtocoloEstablecimiento.h"

#include <array>
#include <cstdint>

// What the branches share, one row per class. The sets of classes that MiembrosEstablecimiento.inc
// names by a trait come from this table, so a new branch joins them by its row alone.

namespace rasgo {
enum : std::uint16_t {
    // Lists its sections, their offers and one section's text with a query of its own, not the
    // general part's.
    SeccionesPropias = 1 << 0,
    // Its sections carry a modality and a terminality of the general code tables.
    Modalidad = 1 << 1,
    // Has a list of section types of its own.
    TipoSeccion = 1 << 2,
    // Its student listings go by the cycle's year of study, and its section synthesis is its own.
    PorCiclo = 1 << 3,
    // Follows its pending graduates and its students in compensation.
    Egresados = 1 << 4,
    // EGB's custom listing and older section prints.
    ListadosEGB = 1 << 5,
    // Keeps its sections in EGB's record (SeccionEGB) or in Polimodal's (SeccionPolimodal).
    ComoEGB = 1 << 6,
    ComoPolimodal = 1 << 7,
};
}  // namespace rasgo

struct RasgosRama {
    ClaseEstablecimiento clase;
    std::uint16_t rasgos;
};

constexpr std::array<RasgosRama, kCantidadClases> tablaRasgosRamas()
{
    using enum ClaseEstablecimiento;
    return {{
        {Gral, 0},
        {Inicial, rasgo::TipoSeccion},
        {EGB, rasgo::TipoSeccion | rasgo::Egresados | rasgo::ListadosEGB | rasgo::ComoEGB},
        {BS, rasgo::TipoSeccion | rasgo::Egresados | rasgo::ListadosEGB},
        {EGBA, rasgo::TipoSeccion | rasgo::Egresados | rasgo::ComoEGB},
        {AE, rasgo::SeccionesPropias | rasgo::TipoSeccion | rasgo::PorCiclo},
        {CEC, rasgo::SeccionesPropias | rasgo::TipoSeccion | rasgo::PorCiclo},
        {Polimodal, rasgo::SeccionesPropias | rasgo::Modalidad | rasgo::Egresados | rasgo::ComoPolimodal},
        {AA, rasgo::SeccionesPropias | rasgo::Modalidad | rasgo::ComoPolimodal},
        {CENS, rasgo::SeccionesPropias | rasgo::Modalidad},
        {FP, rasgo::SeccionesPropias | rasgo::Modalidad},
        {FC, rasgo::SeccionesPropias},
        {Especial, rasgo::SeccionesPropias | rasgo::TipoSeccion},
    }};
}
inline constexpr std::array<RasgosRama, kCantidadClases> kRasgosRamas = tablaRasgosRamas();

static_assert(filasEnOrden(kRasgosRamas), "one row per class, in the order of ClaseEstablecimiento");

// The classes whose row has any of the traits.
constexpr Clases clasesCon(std::uint16_t rasgos)
{
    Clases clases = 0;
    for (const RasgosRama& fila : kRasgosRamas)
        if ((fila.rasgos & rasgos) != 0)
            clases |= bitDe(fila.clase);
    return clases;
}

// The classes of `clases` but those of `quitar`.
constexpr Clases excepto(Clases clases, Clases quitar) { return Clases(clases & ~quitar); }

inline constexpr Clases kNinguna = 0;
inline constexpr Clases kTodas = Clases((1u << kCantidadClases) - 1);
inline constexpr Clases kGral = bitDe(ClaseEstablecimiento::Gral);
// Every branch: every class but the general part.
inline constexpr Clases kLasRamas = excepto(kTodas, kGral);

inline constexpr Clases kSeccionesPropias = clasesCon(rasgo::SeccionesPropias);
inline constexpr Clases kConModalidad = clasesCon(rasgo::Modalidad);
inline constexpr Clases kConTipoSeccion = clasesCon(rasgo::TipoSeccion);
inline constexpr Clases kListasPorCiclo = clasesCon(rasgo::PorCiclo);
inline constexpr Clases kConEgresados = clasesCon(rasgo::Egresados);
inline constexpr Clases kListadosEGB = clasesCon(rasgo::ListadosEGB);
inline constexpr Clases kSeccionesComoEGB = clasesCon(rasgo::ComoEGB);
inline constexpr Clases kSeccionesComoPolimodal = clasesCon(rasgo::ComoPolimodal);
