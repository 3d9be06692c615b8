#pragma once

#include "data/ConsultaSql.h"

#include <QString>
#include <functional>

// Rebuilds a listing's work table as one whole right before it prints: the old table goes,
// the member's make-table text (and whatever the member fills on the way) runs, and a failure
// leaves nothing of it.
void rehacerTablaListado(const QString& tabla, const std::function<ConsultaSql()>& consulta);
// Rows of the work table whose column holds a value.
int contarValores(const QString& tabla, const QString& campo);
