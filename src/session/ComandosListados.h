#pragma once

// Listing commands of the main window.

// "Planilla de asistencia": the section picker of the working year; the chosen section's
// open inscriptions print on an attendance sheet.
void imprimirPlanillaAsistencia();
