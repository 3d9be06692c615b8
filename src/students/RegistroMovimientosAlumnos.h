#pragma once

// Entries of the withdrawal, relocation and condition windows.
void registrarMovimientosAlumnos();
