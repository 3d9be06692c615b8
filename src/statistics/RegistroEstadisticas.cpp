#include "statistics/RegistroEstadisticas.h"

#include "core/AbridorVentanas.h"
#include "statistics/FormIndicadores.h"
#include "statistics/FormReporte.h"

#include <QApplication>

void registrarVentanasEstadisticas()
{
    registrarVentana(QStringLiteral("FormIndicadores.abrir"), [](const QVariantList&) -> QVariant {
        FormIndicadores(QApplication::activeWindow()).abrir();
        return {};
    });
    registrarVentana(QStringLiteral("FormReporte.abrir"), [](const QVariantList&) -> QVariant {
        FormReporte(QApplication::activeWindow()).abrir();
        return {};
    });
}
