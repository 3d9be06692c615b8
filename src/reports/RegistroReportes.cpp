/*
 * Installs the openers of four listing windows, each of which builds its dialog on the stack, runs
 * it through abrir() and destroys it afterwards.
 */
#include "abridores/AbridoresReportes.h"

#include "reports/F_OTROS_REPORTES_ALUMNOS.h"
#include "reports/F_REPORTES_ADICIONALES.h"
#include "reports/OpcionesListado.h"

#include <QApplication>

namespace {

template <class Ventana>
Abridor<void()> listado()
{
    // The parent is looked up at each opening, so the dialog belongs to the window active then.
    return [] { Ventana(QApplication::activeWindow()).abrir(); };
}

AbridoresReportes reales()
{
    return {
        .F_REPORTES_ADICIONALES = {.abrir = listado<F_REPORTES_ADICIONALES>()},
        .F_OTROS_REPORTES_ALUMNOS = {.abrir = listado<F_OTROS_REPORTES_ALUMNOS>()},
        .F_Reportes_CEF = {.abrir = listado<F_Reportes_CEF>()},
        .F_Reportes_Especial = {.abrir = listado<F_Reportes_Especial>()},
    };
}

}  // namespace

void registrarVentanasReportes()
{
    instalarAbridores(reales());
}
