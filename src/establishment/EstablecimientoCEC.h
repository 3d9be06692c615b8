#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of complementary education centres: sections carry a section type and a cycle; the
// levels are its groups.
class EstablecimientoCEC : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::CEC; }

    ConsultaSql grupos() override;
};
