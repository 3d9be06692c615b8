#pragma once

#include "data/ConsultaSql.h"

#include <QDate>
#include <QStringList>

// The work table EDADALUMNO: the age of each student of a list, for the listings and
// statistics that group students by age. Each fill replaces what the table held; a fill
// that fails leaves the previous content.

// The SQL of the whole years a student born on `nacimiento` (an expression of an ISO date) has
// on 30 June of `anio`: the age llenarEdadAlumno stores.
QString edadEscolarSql(short anio, const QString& nacimiento);
// Rows of `origen` (TIPO_DOC, NRO_DOC, FECHA_NAC, ID_SECCION) with the whole years each
// student has on 30 June of the year of `fechaReferencia`. `copiadas`: the columns of `origen` that
// copy unchanged a column of the same declaration, checked when it was written, and so are not
// checked again (those it reads straight from the database's own tables are found alone).
void llenarEdadAlumno(const ConsultaSql& origen, const QDate& fechaReferencia, const QStringList& copiadas = {});
// Rows of `origen` (TIPO_DOC, NRO_DOC, FECHA_NAC, FECHA_REFERENCIA, ID_SECCION) with the whole
// years at the row's reference date, expressed in months.
void llenarEdadAlumnoReferencia(const ConsultaSql& origen);
// The school's inscriptions begun in the period (both days included) and not withdrawn, with
// the age on 30 June of each inscription's own school year, and that year.
void llenarEdadNuevasInscripciones(const QString& clave, const QDate& inicio, const QDate& fin);
// One row per student and section of the school year (open and closed inscriptions alike),
// aged as llenarEdadAlumno does with the reference date.
void calcularEdadesAlumnos(const QString& clave, const QDate& fechaReferencia, short anioLectivo);
