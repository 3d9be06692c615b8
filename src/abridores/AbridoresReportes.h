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

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresReportes& abridoresReportes()
{
    return abridoresEnUso<AbridoresReportes>();
}
