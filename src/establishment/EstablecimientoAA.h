#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of artistic secondary education: sections carry a modality and a terminality.
class EstablecimientoAA : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::AA; }
};
