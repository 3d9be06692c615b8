#pragma once

#include "platform/db/Database.h"

// The indexes of esquema/90_indices.sql travel inside the program as well: a database made
// before one of them gets it when the program opens it. Only the missing ones are built, in
// one transaction; a file that cannot be written keeps working without them.
void asegurarIndices(db::Database& base);

// The text columns of the work tables are as wide as esquema/80_trabajo.sql makes them, which
// travels inside the program too: a database made before a column was widened gets it wider,
// its rows kept, when the program opens it. A file that cannot be changed keeps its columns.
void asegurarAnchosTablasTrabajo(db::Database& base);
