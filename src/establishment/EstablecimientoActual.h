#pragma once

#include "establishment/Establecimiento.h"

#include <memory>
#include <optional>

// The current establishment: the branch object of the school logged in.

// Error 91 when there is none.
Establecimiento& establecimientoActual();
bool hayEstablecimientoActual();
// Only the login calls it: takes the new object (nullptr releases the current one) and binds
// it for the query library as well.
void asignarEstablecimientoActual(std::unique_ptr<Establecimiento> establecimiento);

// The branch of an organisation type (characters 5-6 of the key, compared exactly); none for a
// type of no branch.
std::optional<ClaseEstablecimiento> claseDeTipoOrganizacion(const QString& tipoOrganizacion);
// A new object of the class; its general part is created on first use.
std::unique_ptr<Establecimiento> crearEstablecimiento(ClaseEstablecimiento clase);
// The branch object for an organisation type; nullptr for a type of no branch.
std::unique_ptr<Establecimiento> crearEstablecimiento(const QString& tipoOrganizacion);
