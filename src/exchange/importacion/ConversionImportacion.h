#pragma once

#include "platform/db/Database.h"

// Conversions of exchange databases of earlier versions, run on the import's staging copy
// (the only database they change) before the merge. Each answers false when the converter
// failed: it has shown its own message and left the staging copy as it was before it began.
// Errors outside the converter's own handling are thrown.

// A 3.0 database: repaired, converted to the 4.0 layout, then to 4.1 (convertirBase40). The
// working database is only read (the highest section group).
bool convertirBase30(db::Database& staging, db::Database& trabajo);
// A 4.0 file to the 4.1 layout.
bool convertirBase40(db::Database& staging);
