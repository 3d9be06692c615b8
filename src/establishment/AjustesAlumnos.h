#pragma once

#include "core/AjustesVentana.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>

// Captions and buttons of the students of a section (F_ALUMNOS_POR_SECCION) as each branch
// shows them; `palabra` is the branch's word for a section, singular without article, and
// `palabraConArticulo` the same with its article.
AjustesVentana ajustesAlumnosSeccion(ClaseEstablecimiento clase, short nivel, const QString& palabra,
                                     const QString& palabraConArticulo);
