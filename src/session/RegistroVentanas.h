#pragma once

// Registers the entries of every window the program has with the window opener
// (core/AbridorVentanas). Called once at start-up; tests call it to start from the real ones.
void registrarVentanas();
