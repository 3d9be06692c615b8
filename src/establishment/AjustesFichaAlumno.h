#pragma once

#include "core/AjustesVentana.h"
#include "establishment/ProtocoloEstablecimiento.h"

// What each branch sets on the student file before it opens: the questions it asks, the
// captions of the school-of-origin group and the buttons of the mode. Plain data: the
// establishment hands it to the student file's opener.
//
// agregar: the file opens to admit a student (else to modify one).
AjustesVentana ajustesFichaAlumno(ClaseEstablecimiento clase, bool agregar);
