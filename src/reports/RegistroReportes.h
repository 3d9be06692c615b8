#pragma once

// Registers the entries of the listing windows.
void registrarVentanasReportes();
