#pragma once

#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>
#include <array>

// What sets a branch apart in the whole program. The general part has the word for a section
// and nothing else.
struct ConstantesRama {
    ClaseEstablecimiento clase;
    const char* tipoEducacion;          // digits of COD_TIPO_ED of the branch's sections
    std::array<short, 14> niveles;      // COD_NIVEL codes; none for Especial (its levels are per area)
    int cantidadNiveles;
    const char* palabra;                // the word for a section, singular and plural
    const char* palabraPlural;
    bool palabraMasculina;              // "el"/"los" rather than "la"/"las"
    const char* plantillaSintesis;      // section synthesis report
    const char* plantillaListaSeccion;  // students of one section
};

const ConstantesRama& constantesRama(ClaseEstablecimiento clase);

// The branch's word for a section, alone or with its article ("la Sección", "Los Grupos").
QString palabraSeccionDe(ClaseEstablecimiento clase, bool plural, bool articulo, bool articuloMayuscula);
// The branch's levels as an SQL list: "1, 17".
QString listaNiveles(ClaseEstablecimiento clase);
