#pragma once

// Registers the staff roster's windows that other windows open by name.
void registrarVentanasPofa();
