#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

// The columns of a table as the file declares them, the definition that
// Database::rebuildTable hands to its `changes`: `type` is the whole declared type
// ("TEXT(50)"), `defaultValue` the SQL text of the default (Empty: none).
QList<FieldDef> fieldDefs(Database& db, const QString& table);

// A value as the SQL text of a column default: a quoted text, 1/0 for a flag, a number as is.
QString defaultLiteral(const QVariant& value);

}  // namespace db
