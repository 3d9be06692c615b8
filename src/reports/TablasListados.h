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
// Rows of the work table whose column holds a value.
int contarValores(const QString& tabla, const QString& campo);
