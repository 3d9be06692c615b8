/*
 * Keeps one file-wide pointer to the bound establishment, null until the first binding, which the
 * accessor checks on each call.
 */
#include "data/EstablecimientoConsultas.h"

#include "platform/db/DbError.h"

namespace {
EstablecimientoConsultas* actual = nullptr;
}

void asignarEstablecimientoConsultas(EstablecimientoConsultas* establecimiento)
{
    actual = establecimiento;
}

EstablecimientoConsultas& establecimientoConsultas()
{
    if (!actual)
        throw db::DbError(91, "Variable de objeto o bloque With no establecido");
    return *actual;
}
