#pragma once

#include "core/AbridorVentanas.h"

#include <QString>

// The windows of the start-up and main window that other subsystems open.
struct AbridoresSesion {
    // The establishment search: the chosen key, "" when closed without one. `AbrirNuevoEst` also
    // lets a new school be created; `abrirPaseABS` offers the branches "B" and "M" only.
    struct {
        Abridor<QString()> abrir;
        Abridor<QString()> AbrirNuevoEst;
        Abridor<QString()> abrirPaseABS;
    } frm_buscar;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresSesion& abridoresSesion()
{
    return abridoresEnUso<AbridoresSesion>();
}
