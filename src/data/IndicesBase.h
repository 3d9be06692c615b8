#pragma once

#include "platform/db/Database.h"

// The indexes of esquema/90_indices.sql travel inside the program as well: a database made
// before one of them gets it when the program opens it. Only the missing ones are built, in
// one transaction; a file that cannot be written keeps working without them.
void asegurarIndices(db::Database& base);
