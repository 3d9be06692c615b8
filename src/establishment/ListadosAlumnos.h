#pragma once

#include "data/ConsultaSql.h"

#include <QString>

// The make-table texts of the student listings: each fills REPORTE_DATOS_ALUMNOS with the
// students of the school and year (one section when idSeccion is not -1), their own columns
// and the description of their section. Each text ends with its WHERE conditions, so a caller
// may narrow it to one student by appending " AND ..." with values of its own.

enum class ListadoAlumnos { Tutores, OtrosDatos, Salud, Sae };

// porCiclo: a section of a cycle takes the year-of-study description of its cycle (the
// aesthetic-education and CEC branches).
ConsultaSql consultaListadoAlumnos(ListadoAlumnos listado, const QString& clave, short anioLectivo,
                                   qint32 idSeccion, bool porCiclo);

// What the listings share: the student columns, the tutor columns (of the tutor listing and of
// listing A), the section columns (ending with the withdrawal date, the modality and the
// terminality), the student and school tables, and the left joins that describe a section
// (SECCIONES itself already joined).
extern const QString kColumnasAlumnoListado;
extern const QString kColumnasTutorListado;
extern const QString kColumnasSeccionListado;
extern const QString kTablasAlumnoListado;
QString tablasSeccionListado(bool porCiclo);

// Listing A: the first steps (each student's age at his latest height or weight
// record, the nutrition problems) answer whether the school records height and weight; then one
// make-table text reads the health items with a problem (1 to 7 answered "0", 8 answered "1"),
// with the nutrition data or else with the first tutor.
bool prepararListadoA(const QString& clave, short anio, qint32 idSeccion);
extern const QString kTablasSaludListadoA;
QString tablasTutorListadoA();  // the first tutor with his relationship and schooling
extern const QString kNutricionListadoA;
extern const QString kItemsListadoA;
