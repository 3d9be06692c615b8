#pragma once

#include "establishment/EstablecimientoModalidad.h"

// The branch of secondary education for adults: sections carry a modality and a terminality.
class EstablecimientoCENS : public EstablecimientoModalidad {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::CENS; }
};
