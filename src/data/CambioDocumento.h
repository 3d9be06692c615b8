#pragma once

#include <QString>

// Rewrites a student's document type and number in every table that holds it, in one
// transaction: the student, his tutor links, special-needs row, health data, inscriptions,
// documentation, other data and temporary inscriptions. Refused (3022) before anything is
// written when another student already has the new document.
void cambiarDocumentoAlumno(const QString& tipoActual, const QString& nroActual, const QString& tipoNuevo,
                            const QString& nroNuevo);

// The refusal of a tutor's new document that another tutor has, which the window also shows.
inline const QString kFamiliarYaExiste = QStringLiteral("Ya existe un familiar con este tipo y número de documento.");

// Rewrites a tutor's document type and number in his row and in his links to students, in
// one transaction. Refused (3022) before anything is written when another tutor already has
// the new document.
void cambiarDocumentoTutor(const QString& tipoActual, const QString& nroActual, const QString& tipoNuevo,
                           const QString& nroNuevo);
