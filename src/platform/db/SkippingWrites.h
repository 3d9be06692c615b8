#pragma once

#include "platform/db/Database.h"

namespace db {

// Runs one statement the way the old engine did without the fail-on-error option: rows that
// would break a key, a required field or a validation rule are passed over without an error.
// Only for the bulk copies of conversions and merges that mean to pass such rows over; a text
// too long for its column or a number out of its range still raises.
void executeSkippingViolations(Database& db, const QString& sql, const Params& params = {});

}  // namespace db
