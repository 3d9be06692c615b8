#include "audit/RegistroAuditoria.h"

#include "audit/FormAuditar.h"
#include "audit/FormReporteAuditar.h"
#include "core/AbridorVentanas.h"

#include <QApplication>

void registrarVentanasAuditoria()
{
    registrarVentana(QStringLiteral("FormAuditar.abrir"), [](const QVariantList&) -> QVariant {
        FormAuditar(QApplication::activeWindow()).abrir();
        return {};
    });
    registrarVentana(QStringLiteral("FormReporteAuditar.abrir"), [](const QVariantList& argumentos) -> QVariant {
        FormReporteAuditar(QApplication::activeWindow()).abrir(argumentos.value(0).toString());
        return {};
    });
}
