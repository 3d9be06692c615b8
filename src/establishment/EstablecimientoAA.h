#pragma once

#include "establishment/EstablecimientoModalidad.h"

// The branch of artistic secondary education: sections carry a modality and a terminality.
class EstablecimientoAA : public EstablecimientoModalidad {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::AA; }
};
