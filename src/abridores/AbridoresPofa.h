#pragma once

#include "core/AbridorVentanas.h"

#include <QString>

class EstablecimientoPofa;

// The staff roster's windows that its classes open, on the roster that asks.
struct AbridoresPofa {
    struct {
        Abridor<void(EstablecimientoPofa* EstabPofa)> abrirAgregar;
        Abridor<void(EstablecimientoPofa* EstabPofa, qint32 idDocente, qint32 idCargo)> abrirModificar;
    } F_DOCENTE_CARGOS;
    struct {
        Abridor<void(EstablecimientoPofa* EstabPofa, qint32 idDocente, qint32 idCargo, const QString& rama,
                     double horasModulos, const QString& docente)>
            abrir;
    } F_VINCULAR_CARGOS;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresPofa& abridoresPofa()
{
    return abridoresEnUso<AbridoresPofa>();
}
