#pragma once

#include "core/AbridorVentanas.h"

// The statistics windows that the main window opens.
struct AbridoresEstadisticas {
    struct {
        Abridor<void()> abrir;
    } FormIndicadores;
    struct {
        Abridor<void()> abrir;
    } FormReporte;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresEstadisticas& abridoresEstadisticas()
{
    return abridoresEnUso<AbridoresEstadisticas>();
}
