#pragma once

#include "data/ConsultaSql.h"

#include <QDate>
#include <QString>

// What the withdrawals and new-inscriptions lists of every branch share.

// A date typed dd/mm/yyyy; a text that is no date is refused before anything runs.
QDate fechaListado(const QString& texto, const QString& nombre);
// The end of a period: today when it was left empty.
QDate finPeriodo(const QString& f_hasta);

// The first tutor linked to the student, as one row: a surname and a name of two different
// tutors are never put together.
extern const QString kPrimerTutor;
// APELLIDO_NOMBRE to ESC_DESTINO: the student and his withdrawal.
extern const QString kColumnasBaja;
// APELLIDO_NOMBRE to OCUPACION_TUTOR: the student, his age and his first tutor.
extern const QString kColumnasInscripcionNueva;
// INSCRIPCIONES inner-joined to ALUMNO and to the inscription's section.
extern const QString kAlumnoYSeccion;

// Appends the withdrawals' WHERE: withdrawn from f_desde (to f_hasta when typed), of any school
// year, holding a withdrawal state (each inscription once however many it holds), of the school.
void filtrarBajas(ConsultaSql& consulta, const QString& clave, const QString& f_desde, const QString& f_hasta);
