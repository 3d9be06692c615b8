#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of aesthetic education for children: sections carry a section type, an area and a
// discipline.
class EstablecimientoAE : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::AE; }

    ConsultaSql nivelesCursados(qint32 nivel) override;
    ConsultaSql lugares(qint32 nivel) override;
    // The areas are the modalities of level 37, the disciplines their terminalities.
    ConsultaSql areas() override;
    ConsultaSql disciplinas(qint32 Area) override;
};
