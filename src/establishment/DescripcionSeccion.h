#pragma once

#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>

namespace db {
class Recordset;
}

// The one line that describes a section for window headers and report formulas, built from the
// current row of the class's section list; `palabra` is the class's word for a section. A
// record set without a current row raises 3021.
QString describirSeccion(ClaseEstablecimiento clase, const db::Recordset& fila, const QString& palabra);
