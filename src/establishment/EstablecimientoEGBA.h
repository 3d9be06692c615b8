#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of general basic education for adults: sections carry a section type.
class EstablecimientoEGBA : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::EGBA; }
};
