#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of general basic education: sections carry a section type.
class EstablecimientoEGB : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::EGB; }
};
