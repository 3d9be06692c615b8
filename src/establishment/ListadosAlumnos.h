#pragma once

#include "data/ConsultaSql.h"

#include <QString>

// The make-table texts of the student listings: each fills REPORTE_DATOS_ALUMNOS with the
// students of the school and year (one section when idSeccion is not -1), their own columns
// and the description of their section. Each text ends with its WHERE conditions, so a caller
// may narrow it to one student by appending " AND ..." with values of its own.

enum class ListadoAlumnos { Salud, Sae };

// porCiclo: a section of a cycle takes the year-of-study description of its cycle (the
// aesthetic-education and CEC branches).
ConsultaSql consultaListadoAlumnos(ListadoAlumnos listado, const QString& clave, short anioLectivo,
                                   qint32 idSeccion, bool porCiclo);
