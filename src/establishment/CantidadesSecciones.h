#pragma once

#include <QMetaType>
#include <optional>

// The section counts a section window shows: single sections, distinct multi-year groups (a
// group counts once however many years it has) and their sum. A count the branch does not show
// is left empty; the window leaves its box as it is.
struct CantidadesSecciones {
    std::optional<short> independientes;  // TxtIndSec / TxtIndSecB
    std::optional<short> multiples;       // TxtMulSec / TxtMulSecB
    std::optional<short> total;           // TxtTotalSec / TxtTotalSecB
};

// The students of the working year in each area of a special-education school, as the section
// list shows them in its frame "Cantidad de inscripciones por área".
struct InscripcionesPorArea {
    short pedagogica = 0;            // area 1, TX_CANT_PEDA
    short preOcupacional = 0;        // area 2, TX_CANT_PREOCU
    short integracion = 0;           // area 4, TX_CANT_INTEG
    short formacionProfesional = 0;  // area 5, TX_CANT_FORPROF
};
Q_DECLARE_METATYPE(InscripcionesPorArea)
