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

// The openers in use: the statistics windows from the start; a test may replace one.
AbridoresEstadisticas& abridoresEstadisticas();
// Puts the statistics windows back in every opener.
void registrarVentanasEstadisticas();
