/*
 * Installs the openers of the two audit windows; each call builds a temporary form parented to
 * whichever window is active at that moment, not at registration time.
 */
#include "abridores/AbridoresAuditoria.h"

#include "audit/FormAuditar.h"
#include "audit/FormReporteAuditar.h"

#include <QApplication>

namespace {

AbridoresAuditoria reales()
{
    return {
        .FormAuditar = {.abrir = [] { FormAuditar(QApplication::activeWindow()).abrir(); }},
        .FormReporteAuditar = {.abrir = [](const QString& reporte) {
                                   FormReporteAuditar(QApplication::activeWindow()).abrir(reporte);
                               }},
    };
}

}  // namespace

void registrarVentanasAuditoria()
{
    instalarAbridores(reales());
}
