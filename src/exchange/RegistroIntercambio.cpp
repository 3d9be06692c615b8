/*
 * Builds the set of window openers, one callable per way into the export and import windows, and
 * installs it when registrarVentanasIntercambio is called.
 */
#include "abridores/AbridoresIntercambio.h"

#include "exchange/F_EXPORTAR_NUEVO.h"
#include "exchange/F_IMPORTAR_NUEVO.h"

#include <QApplication>

namespace {

// The window is a temporary, built at each call under whichever window is active then and
// destroyed once the modal entry returns.
Abridor<void()> importacion(void (F_IMPORTAR_NUEVO::*entrada)())
{
    return [entrada] { (F_IMPORTAR_NUEVO(QApplication::activeWindow()).*entrada)(); };
}

AbridoresIntercambio reales()
{
    return {
        .F_EXPORTAR_NUEVO = {.abrir = [](int Tipo) { F_EXPORTAR_NUEVO(QApplication::activeWindow()).abrir(Tipo); }},
        .F_IMPORTAR_NUEVO =
            {
                .AbrirImportarVT = importacion(&F_IMPORTAR_NUEVO::AbrirImportarVT),
                .AbrirImportarVTAnterior = importacion(&F_IMPORTAR_NUEVO::AbrirImportarVTAnterior),
                .AbrirImportar3Ciclo = importacion(&F_IMPORTAR_NUEVO::AbrirImportar3Ciclo),
                .AbrirImportarBS = importacion(&F_IMPORTAR_NUEVO::AbrirImportarBS),
            },
    };
}

}  // namespace

void registrarVentanasIntercambio()
{
    instalarAbridores(reales());
}
