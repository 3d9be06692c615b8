#pragma once

#include "data/ConsultaSql.h"
#include "platform/db/Database.h"

#include <QString>
#include <functional>

// Rebuilds a listing's work table as one whole right before it prints: the old table goes,
// the member's make-table text (and whatever the member fills on the way) runs, and a failure
// leaves nothing of it. With CheckValues::computed a text "CREATE TABLE <tabla> AS <select>" whose
// plain columns are read straight from the school's tables checks only its computed columns.
void rehacerTablaListado(const QString& tabla, const std::function<ConsultaSql()>& consulta,
                         db::Database::CheckValues comprobar = db::Database::CheckValues::everyColumn);
// The same rebuild for a listing of the whole school whose rows come section after section, in
// the order of the sections' ids, each with the rows `consulta(idSeccion)` gives: one section at a
// time goes into the table and to the file, so a large school's fill does not crowd the pages it
// reads out of the cache. Its columns are all read straight from the school's tables. A listing
// that tells repeated rows apart (SELECT DISTINCT) or a school with inscriptions outside any
// section is filled by `consulta(-1)` in one statement.
void rehacerTablaListadoPorSecciones(const QString& tabla, const std::function<ConsultaSql(qint32)>& consulta,
                                     const QString& clave, short anio);
// Rows of the work table whose column holds a value.
int contarValores(const QString& tabla, const QString& campo);
