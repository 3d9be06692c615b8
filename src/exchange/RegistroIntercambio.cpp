#include "exchange/RegistroIntercambio.h"

#include "core/AbridorVentanas.h"
#include "exchange/F_EXPORTAR_NUEVO.h"
#include "exchange/F_IMPORTAR_NUEVO.h"

#include <QApplication>

void registrarVentanasIntercambio()
{
    registrarVentana(QStringLiteral("F_EXPORTAR_NUEVO.abrir"), [](const QVariantList& argumentos) -> QVariant {
        F_EXPORTAR_NUEVO(QApplication::activeWindow()).abrir(argumentos.value(0).toInt());
        return {};
    });
    using Entrada = void (F_IMPORTAR_NUEVO::*)();
    const std::pair<const char*, Entrada> importaciones[] = {
        {"F_IMPORTAR_NUEVO.AbrirImportarVT", &F_IMPORTAR_NUEVO::AbrirImportarVT},
        {"F_IMPORTAR_NUEVO.AbrirImportarVTAnterior", &F_IMPORTAR_NUEVO::AbrirImportarVTAnterior},
        {"F_IMPORTAR_NUEVO.AbrirImportar3Ciclo", &F_IMPORTAR_NUEVO::AbrirImportar3Ciclo},
        {"F_IMPORTAR_NUEVO.AbrirImportarBS", &F_IMPORTAR_NUEVO::AbrirImportarBS},
    };
    for (const auto& [nombre, entrada] : importaciones)
        registrarVentana(QString::fromLatin1(nombre), [entrada](const QVariantList&) -> QVariant {
            (F_IMPORTAR_NUEVO(QApplication::activeWindow()).*entrada)();
            return {};
        });
}
