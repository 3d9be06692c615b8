#pragma once

#include <QString>
#include <array>

// Grades and absences of EGB students, shown through the work table RPT_CALIF_SECC: one row
// per area (one student) or per student (one area of a section).

struct MomentoCalificacion {
    int codigo;           // ID_MOMENTO of CALIFICACIONES
    const char* columna;  // its column of RPT_CALIF_SECC
};
// The seven grading moments: the three reports, the three compensations and the final report.
extern const std::array<MomentoCalificacion, 7> kMomentosCalificacion;

using NotasMomentos = std::array<QString, 7>;      // in the order of kMomentosCalificacion
using Inasistencias = std::array<double, 3>;       // reports 1 to 3
using DiasHabiles = std::array<int, 3>;            // reports 1 to 3

// The student of the inscription: "APELLIDOS, NOMBRES" and his absences. `encontrado` false
// when the inscription has no student.
struct AlumnoCalificado {
    bool encontrado = false;
    QString nombre;
    Inasistencias inasistencias{};
};

// Fills the work table with one row per area of the student's section in the year, with the
// inscription's grades and absences. Without a student the work table is left as it was.
AlumnoCalificado cargarCalificacionesAlumno(const QString& clave, int idSeccion, int idInscripcion, short anio);

// The school's working days of the year; `registrados` false when none are recorded.
struct DiasHabilesEscuela {
    bool registrados = false;
    DiasHabiles dias{};
};
DiasHabilesEscuela leerDiasHabiles(const QString& clave, short anio);

// Saves, in one transaction, the school's working days, the inscription's absences and the
// seven grades of one area (all seven rows, empty grades too). An `idArea` of 0 (a section
// without areas) saves the days and the absences alone.
void guardarCalificacionesAlumno(const QString& clave, short anio, int idInscripcion, int idArea,
                                 const NotasMomentos& notas, const QString& observacion,
                                 const Inasistencias& inasistencias, const DiasHabiles& dias);

// Fills the work table with the open inscriptions of the section in the year, numbered from 1
// (boys first, then by surnames and names), without grades.
void reconstruirAlumnosSeccion(const QString& clave, int idSeccion, short anio);
// Writes the area's grades and the students' absences on the work table's student rows.
void cargarCalificacionesArea(int idArea);
// Saves, in one transaction, one student's seven grades of the area and his absences.
void guardarCalificacionesSeccion(int idInscripcion, int idArea, const NotasMomentos& notas,
                                  const QString& observacion, const Inasistencias& inasistencias);
