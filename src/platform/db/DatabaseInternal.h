#pragma once

#include <QString>

namespace db {

// The layer's own tables (sys_...) and SQLite's are never ordinary tables.
inline bool isSystemName(const QString& name)
{
    return name.startsWith("sys_", Qt::CaseInsensitive) || name.startsWith("sqlite_", Qt::CaseInsensitive);
}

}  // namespace db
