#pragma once

#include "data/ConsultaSql.h"

#include <QString>
#include <QVariant>

// Search filters: each field left empty adds nothing; each one given adds its condition, and
// retornarBusqueda joins them with AND into the search's SQL text. Typed values are bound,
// never written into the text; name and key fragments match as LIKE patterns in which "%"
// and "_" stand for themselves.

// Search of the establishment master (the establishment picker).
class FiltroEstablecimiento {
public:
    QString Clave;               // keys that begin with it
    QString numero;              // establishment number, left-padded with "0" to 4
    QString codigoDistrito;
    QString idDependencia;
    QString Nombre;              // names that contain it
    QString idTipoOrganizacion;
    QString idRama;

    // Key, name, address and contact of the matching schools, ordered by key.
    ConsultaSql retornarBusqueda() const;
};

// Search of students with an open inscription.
class FiltroAlumno {
public:
    QString AnioLectivo;         // a school year; a text that is no 16-bit number is error 13
    QString Clave;
    QString Sexo;
    QVariant nroDoc;
    QString tipoDoc;
    QString Nombre;              // first names that begin with it
    QString apellido;            // surnames that begin with it

    // The condition alone ("WHERE ..." or empty) and the search it makes.
    ConsultaSql condicion() const;
    ConsultaSql retornarBusqueda() const;
};
