#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// The thirteen establishment classes: the general part and the twelve branches.
enum class ClaseEstablecimiento : std::uint8_t {
    Gral, Inicial, EGB, BS, EGBA, AE, CEC, Polimodal, AA, CENS, FP, FC, Especial
};
constexpr int kCantidadClases = 13;

// A set of establishment classes, one bit each.
using Clases = std::uint16_t;
constexpr Clases bitDe(ClaseEstablecimiento c) { return Clases(1u << static_cast<int>(c)); }
constexpr Clases de(std::initializer_list<ClaseEstablecimiento> clases)
{
    Clases resultado = 0;
    for (ClaseEstablecimiento c : clases)
        resultado |= bitDe(c);
    return resultado;
}
constexpr bool contiene(Clases clases, ClaseEstablecimiento c) { return (clases & bitDe(c)) != 0; }

// Whether a table of one row per class (its `clase` first) holds them in the enum's order.
template <typename Fila>
constexpr bool filasEnOrden(const std::array<Fila, kCantidadClases>& filas)
{
    for (std::size_t i = 0; i < filas.size(); ++i)
        if (static_cast<std::size_t>(filas[i].clase) != i)
            return false;
    return true;
}

// "Gral", "Inicial", ... "Especial".
QString nombreClase(ClaseEstablecimiento clase);

// One entry per member of MiembrosEstablecimiento.inc. A member whose classes declare it with
// argument lists of different types is one entry per C++ overload (suffix: the class whose
// list it is).
enum class Miembro : std::uint16_t {
#define MIEMBRO(Retorno, nombre, sufijo, ...) nombre##sufijo,
#define MIEMBRO_BASE MIEMBRO
#define FIRMA_EXTRA(...)
#include "establishment/MiembrosEstablecimiento.inc"
#undef FIRMA_EXTRA
#undef MIEMBRO_BASE
#undef MIEMBRO
    Cantidad_
};

// Who answers a member: the classes with code of their own and the branches that hand it,
// unchanged, to their general part. Every other class lacks it (error 438).
struct EntradaProtocolo {
    Miembro miembro;
    const char* nombre;
    Clases propias;
    Clases reenvian;
};

const EntradaProtocolo& entradaProtocolo(Miembro miembro);
