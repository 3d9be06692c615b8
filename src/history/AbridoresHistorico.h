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

// The openers in use: the previous-years windows from the start; a test may replace one.
AbridoresHistorico& abridoresHistorico();
// Puts the previous-years windows back in every opener.
void registrarVentanasHistorico();
