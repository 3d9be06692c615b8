#pragma once

#include "core/AbridorVentanas.h"

// The export and import windows that the main window opens.
struct AbridoresIntercambio {
    struct {
        // Tipo: the kind of exchange file (tipoExportacion).
        Abridor<void(int Tipo)> abrir;
    } F_EXPORTAR_NUEVO;
    struct {
        Abridor<void()> AbrirImportarVT;
        Abridor<void()> AbrirImportarVTAnterior;
        Abridor<void()> AbrirImportar3Ciclo;
        Abridor<void()> AbrirImportarBS;
    } F_IMPORTAR_NUEVO;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresIntercambio& abridoresIntercambio()
{
    return abridoresEnUso<AbridoresIntercambio>();
}
