#pragma once

#include "platform/db/Database.h"

#include <QString>

// An SQL text for a list or grid to bind, with the values it is bound with. Typed text
// never goes into the text itself.
struct ConsultaSql {
    QString sql;
    db::Params params;
};
