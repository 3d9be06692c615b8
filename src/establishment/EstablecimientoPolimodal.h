#pragma once

#include "establishment/EstablecimientoModalidad.h"

// The branch of polimodal secondary education: divisions carry a modality and a terminality and may
// be fused.
class EstablecimientoPolimodal : public EstablecimientoModalidad {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::Polimodal; }
};
