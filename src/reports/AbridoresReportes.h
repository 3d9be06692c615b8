#pragma once

#include "core/AbridorVentanas.h"

// The listing windows that the main window opens.
struct AbridoresReportes {
    struct {
        Abridor<void()> abrir;
    } F_REPORTES_ADICIONALES;
    struct {
        Abridor<void()> abrir;
    } F_OTROS_REPORTES_ALUMNOS;
    struct {
        Abridor<void()> abrir;
    } F_Reportes_CEF;
    struct {
        Abridor<void()> abrir;
    } F_Reportes_Especial;
};

// The openers in use: the listing windows from the start; a test may replace one.
AbridoresReportes& abridoresReportes();
// Puts the listing windows back in every opener.
void registrarVentanasReportes();
