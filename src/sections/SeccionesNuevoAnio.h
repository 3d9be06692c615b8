#pragma once

#include <QString>

// A new school year without sections: offers to keep the previous year's live sections and
// copies them, in one transaction, through the current establishment.
void ofrecerCopiarSecciones(const QString& clave, short anio);
