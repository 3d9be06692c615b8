#pragma once

#include "data/ConsultaSql.h"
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
// The offers list of the class for the school and year: each distinct combination of the
// columns that its live sections present.
ConsultaSql sqlOfertas(ClaseEstablecimiento clase, const QString& clave, short anio);
// Rebuilds RPT_INSCRIPCIONES_TRANSITORIAS with the school's temporary inscriptions of the year,
// as the class lists them, narrowed by `condicion` (text of the caller's own making).
void rehacerReporteTransitorias(ClaseEstablecimiento clase, const QString& clave, const QString& condicion,
                                short anio);
