#pragma once

// Registers the exchange windows' entries: "F_EXPORTAR_NUEVO.abrir"(kind).
void registrarVentanasIntercambio();
