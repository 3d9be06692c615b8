#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of basic secondary education: sections carry a section type.
class EstablecimientoBS : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::BS; }

    ConsultaSql aniosEstudioModif(qint32 lNivel) override;
    // The target sections after the basic-secondary rules: the last year of one level leads
    // into the next level.
    ConsultaSql sqlSeccionesPromocionES(qint32 codigoNivel, short idEstado, short anioEstudioActual) override;
};
