#pragma once

#include "establishment/EstablecimientoModalidad.h"

// The branch of vocational training: courses carry a modality, a terminality and a course type.
class EstablecimientoFP : public EstablecimientoModalidad {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::FP; }
};
