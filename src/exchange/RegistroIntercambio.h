#pragma once

// Registers the exchange windows' entries: "F_EXPORTAR_NUEVO.abrir"(kind) and the four
// entries of "F_IMPORTAR_NUEVO".
void registrarVentanasIntercambio();
