#pragma once

// Registers the windows of earlier school years with the window opener.
void registrarVentanasHistorico();
