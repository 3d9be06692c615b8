#pragma once

// Entries of the grade windows.
void registrarCalificaciones();
