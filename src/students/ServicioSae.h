#pragma once

#include <QString>
#include <QtGlobal>

// Rows of ALUMNO_SAE: at most one food service per inscription.

// Gives the inscription the service, replacing whatever it had, in one transaction.
void reemplazarServicioSae(short codigo, qint32 idInscripcion);
// Gives the inscription the service; false (nothing written) when it already has one.
bool agregarServicioSae(short codigo, qint32 idInscripcion);
// Takes the service from the inscription; false when the inscription does not have it.
bool quitarServicioSae(short codigo, qint32 idInscripcion);
