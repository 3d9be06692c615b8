#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of secondary education for adults: sections carry a modality and a terminality.
class EstablecimientoCENS : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::CENS; }
};
