#pragma once

#include <QString>

// How choosing the school of a login ended.
enum class ResultadoSesion {
    Iniciada,         // establecimientoActual is the branch object of the user's school
    TipoSinRama,      // the key's organisation type belongs to no branch: nothing was created
    FueraDelMaestro,  // the key has no row in the master, or its codes none in the code tables
};

struct SesionEstablecimiento {
    ResultadoSesion resultado;
    QString clave;  // the user's establishment key, "" when it could not be read
};

// Starts the session of the user: releases the current establishment, empties the session key
// and makes the branch object of the user's school (chosen by the organisation type of its key)
// the current establishment. Read errors are passed over on purpose: a school whose row cannot
// be loaded still gets its object, and a master that cannot be read is not taken for a
// missing school.
SesionEstablecimiento crearEstablecimientoSesion(const QString& usuario);

// The refusal shown for a key whose organisation type belongs to no branch.
QString textoTipoSinRama(const QString& clave);
