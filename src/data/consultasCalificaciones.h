#pragma once

#include "data/ConsultaSql.h"

#include <QString>
#include <array>

// Grades and absences of an inscription, by area and grading moment, and the school's working
// days of each year: the writer of CALIFICACIONES, INASISTENCIAS and DIAS_HABILES_EGB.

// The areas taught in the section of the school and year (ID_AREA, DESCRIPCION). A section
// that does not exist raises error 3021.
ConsultaSql sqlAreasSeccion(const QString& clave, int idSeccion, short anioLectivo);
bool existeCalificacion(int idInscripcion, int idArea, int momento);
void agregarCalificacion(int idInscripcion, int idArea, int momento, const QString& nota,
                         const QString& observacion);
void modificarCalificacion(int idInscripcion, int idArea, int momento, const QString& nota,
                           const QString& observacion);
// The absences of the inscription in the moment, 0 when none are recorded.
double retornarInasistencias(int idInscripcion, int momento);
// The absences of the inscription in the moment, added or rewritten.
void guardarInasistencias(int idInscripcion, int momento, double inasistencias);
// The school's working days of the year's three reports, added or rewritten.
void guardarDiasHabiles(const QString& clave, short anioLectivo, const std::array<int, 3>& dias);

// The merge of an import (FilasDeInscripcion, FusionFilas.h): the grades of the inscriptions it
// added, with their absences when the other database has them.
struct FilasDeInscripcion;
const FilasDeInscripcion& fusionCalificaciones();
