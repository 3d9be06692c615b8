#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of kindergartens (organisation types beginning "J"): sections carry a section type;
// the levels are its cycles.
class EstablecimientoInicial : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::Inicial; }

    using Establecimiento::aniosEstudio;
    // The study years of the level; a single-year type keeps only its year.
    ConsultaSql aniosEstudio(short nivel, const QString& tseccion) override;
};
