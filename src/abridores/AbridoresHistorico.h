#pragma once

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "establishment/AbridoresEstablecimiento.h"

#include <QString>

// The windows of the previous years that other subsystems open.
struct AbridoresHistorico {
    AbridorSeccionesHistorico Form_SeccionesHistorico;
    AbridorAlumnosHistorico Form_AlumnosHistorico;
    struct {
        Abridor<void(qint32 idInscripcion, const QString& apellidos, const QString& nombres)> abrir;
    } form_SaeHistorico;
    struct {
        Abridor<void(qint32 idInscripcion, const QString& alumno)> abrir;
    } form_estados_inscripcionHistorial;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresHistorico& abridoresHistorico()
{
    return abridoresEnUso<AbridoresHistorico>();
}
