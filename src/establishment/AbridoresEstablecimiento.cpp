/*
 * Keeps the one set of window openers that the school model calls. Each opener starts out raising
 * a logic_error, until the windows layer or a test assigns its own through the reference returned
 * here.
 */
#include "establishment/AbridoresEstablecimiento.h"

#include <stdexcept>

namespace {

// An opener of a program that has not installed its windows (a test of the model alone).
const auto sinVentana = [](auto&&...) { throw std::logic_error("Ventana no instalada"); };

AbridoresEstablecimiento sinVentanas()
{
    return {
        .F_ALUMNO_FLIA = {.abrirAgregar = sinVentana, .abrirAgregarTransitorio = sinVentana,
                          .abrirModificar = sinVentana},
        .F_ALUMNOS_POR_SECCION = {.abrir = sinVentana},
        .F_ALUMNOS_FLIA_TRANSITORIO = {.abrirAgregar = sinVentana, .abrirModificar = sinVentana},
        .F_VER_EGRESADOS = {.mostrar = sinVentana},
        .F_ESTADOS_INSCR = {.abrirEgresadosPendiente = sinVentana},
        .F_VER_SECCIONES = {.abrir = sinVentana},
        .formularioSeccion = {.alta = sinVentana, .abrirModificar = sinVentana},
        .F_Nuevo_Promocion_Alumnos = {.abrir = sinVentana, .abrirCompensacion = sinVentana},
        .F_MovimientoAnterior = {.abrir = []() -> std::optional<MovimientoElegido> {
                                     // This opener returns a value, so it needs a lambda with a
                                     // declared return type: the shared one returns void, which
                                     // does not convert to an optional.
                                     throw std::logic_error("Ventana no instalada");
                                 }},
        .Form_SeccionesHistorico = {.abrir = sinVentana},
        .Form_AlumnosHistorico = {.abrir = sinVentana},
    };
}

}  // namespace

AbridoresEstablecimiento& abridoresEstablecimiento()
{
    // Built on the first call and shared from then on; an opener assigned through the reference is
    // seen by later callers.
    static AbridoresEstablecimiento abridores = sinVentanas();
    return abridores;
}
