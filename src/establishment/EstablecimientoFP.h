#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of vocational training: courses carry a modality, a terminality and a course type.
class EstablecimientoFP : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::FP; }
};
