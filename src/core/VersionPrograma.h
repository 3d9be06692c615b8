#pragma once

#include <QString>

// Product name and version, as the captions and messages show them ("Vantora 5.0").
QString nombreProducto();
QString versionProducto();
QString tituloPrograma();

// True when the schema is the current one; without table BIBLIOTECA the database is
// marked as version "40". A database without the version property raises.
bool verificarVersionBase();
