#include "exchange/RegistroIntercambio.h"

#include "core/AbridorVentanas.h"
#include "exchange/F_EXPORTAR_NUEVO.h"

#include <QApplication>

void registrarVentanasIntercambio()
{
    registrarVentana(QStringLiteral("F_EXPORTAR_NUEVO.abrir"), [](const QVariantList& argumentos) -> QVariant {
        F_EXPORTAR_NUEVO(QApplication::activeWindow()).abrir(argumentos.value(0).toInt());
        return {};
    });
}
