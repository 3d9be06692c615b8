#pragma once

#include "core/AbridorVentanas.h"

#include <QString>

// The audit windows that the main window and the audit itself open.
struct AbridoresAuditoria {
    struct {
        Abridor<void()> abrir;
    } FormAuditar;
    struct {
        // The report's file name in the folder "Reportes".
        Abridor<void(const QString& reporte)> abrir;
    } FormReporteAuditar;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresAuditoria& abridoresAuditoria()
{
    return abridoresEnUso<AbridoresAuditoria>();
}
