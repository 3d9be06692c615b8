#pragma once

#include "platform/report/ReportControl.h"

#include <QString>
#include <memory>

// The one report control of the run. The first control handed over is kept until the
// program ends, across logouts, whatever window handed it over; later ones are ignored.
void asignarControlReporte(std::shared_ptr<report::ReportControl> control);
// The control callers set the template name, formulas and selection formula on; one is
// made when none has been handed over yet.
report::ReportControl& controlReporte();

// Prints the template named on the control from the folder "Rpts" of the program folder,
// or from `carpeta` ("VAZIzoZ\") when given, in a preview window over the open database.
// Errors are shown to the user and never reach the caller; the control is cleared in
// every case.
void imprimirReporte(const QString& carpeta);
// Empties formulas 0 to 20, the selection formula, the template name and the window caption.
void limpiarReporte();

// Path of a template: the program folder, `carpeta` ("\" or "/" as separator; "Rpts" when
// empty) and `nombre`, each found without regard to case.
QString rutaPlantillaReporte(const QString& carpeta, const QString& nombre);
