#pragma once

#include "data/InscripcionesTransitorias.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>

namespace db {
class Recordset;
}


// Reads the key from the offer record (a row of the branch's offers list) by column name. An
// offer whose type, level, year of study, shift or (physical education) modality is empty
// cannot take inscriptions: error 3265 with a message that says so.
ClaveOferta leerClaveOferta(ClaseEstablecimiento clase, const db::Recordset& oferta);
