#include "statistics/AbridoresEstadisticas.h"

#include "statistics/FormIndicadores.h"
#include "statistics/FormReporte.h"

#include <QApplication>

namespace {

AbridoresEstadisticas reales()
{
    return {
        .FormIndicadores = {.abrir = [] { FormIndicadores(QApplication::activeWindow()).abrir(); }},
        .FormReporte = {.abrir = [] { FormReporte(QApplication::activeWindow()).abrir(); }},
    };
}

}  // namespace

AbridoresEstadisticas& abridoresEstadisticas()
{
    static AbridoresEstadisticas abridores = reales();
    return abridores;
}

void registrarVentanasEstadisticas()
{
    abridoresEstadisticas() = reales();
}
