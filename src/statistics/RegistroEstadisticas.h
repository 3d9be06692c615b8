#pragma once

// Registers the entries of the statistics windows.
void registrarVentanasEstadisticas();
