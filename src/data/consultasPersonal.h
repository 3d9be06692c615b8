#pragma once

#include <QString>

namespace db {
class Database;
}

// PERSONAL, the people the school's staff rows and the physical-education groups' teachers
// point to, by document. Its one writer.

// A person as PERSONAL keeps him, texts in their stored form.
struct DatosPersona {
    QString tipoDoc;
    QString nroDoc;
    QString apellido;
    QString nombre;
    QString telefono;
    QString sexo;  // "F", "M" or "" when not chosen

    // "APELLIDO NOMBRE", as a message names him.
    QString nombreCompleto() const;
};

// Adds the person, or writes his names, phone and sex over the stored ones.
void guardarPersona(const DatosPersona& p);
// Adds the person, or writes his phone and sex over the stored ones; the stored names stay.
void guardarTelefonoYSexo(const DatosPersona& p);
// Moves the stored person to another document.
void cambiarDocumentoPersona(const QString& tipoAnterior, const QString& nroAnterior, const QString& tipoDoc,
                             const QString& nroDoc);
// The merge of persons from another database (the exchange import), one statement inside the
// caller's transaction: the rows of `desde` (schema-qualified) whose document is not here, their
// names from its columns `apellido` and `nombre`, without phone or sex; a row that would break a
// key is passed over. Answers how many were added.
int agregarPersonasFaltantesDesde(db::Database& base, const QString& desde, const QString& apellido,
                                  const QString& nombre);

// The merge of an import (FusionPorClave, FusionFilas.h): the persons of another database whose
// document is not here, every column both tables have.
struct FusionPorClave;
const FusionPorClave& fusionPersonal();
