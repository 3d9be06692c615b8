#pragma once

#include "core/AjustesVentana.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>

// What each branch sets on the section windows before they show, and the entries of its own
// section form. Plain data: the members hand it to the window openers.

// Captions and visibility of the section list of the working year (F_VER_SECCIONES).
AjustesVentana ajustesListaSecciones(ClaseEstablecimiento clase);
// Captions and visibility of the view of a previous year (Form_SeccionesHistorico): the live
// set of controls and the one of dropped sections ("B").
AjustesVentana ajustesSeccionesHistorico(ClaseEstablecimiento clase);

