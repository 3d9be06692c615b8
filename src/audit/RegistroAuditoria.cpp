#include "audit/AbridoresAuditoria.h"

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

AbridoresAuditoria& abridoresAuditoria()
{
    static AbridoresAuditoria abridores = reales();
    return abridores;
}

void registrarVentanasAuditoria()
{
    abridoresAuditoria() = reales();
}
