/*
 * Connects the statistics openers to the real windows. Each opener builds its window on the stack,
 * with the active window as parent, and destroys it when the modal run returns.
 */
#include "abridores/AbridoresEstadisticas.h"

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

void registrarVentanasEstadisticas()
{
    instalarAbridores(reales());
}
