#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

// Grades and absences of EGB students, shown through the work table RPT_CALIF_SECC: one row
// per area (one student) or per student (one area of a section).

struct MomentoCalificacion {
    int codigo;           // ID_MOMENTO of CALIFICACIONES
    const char* columna;  // its column of RPT_CALIF_SECC
};
// The seven grading moments: the three reports, the three compensations and the final report.
extern const std::array<MomentoCalificacion, 7> kMomentosCalificacion;

// The work table's absence columns of reports 1 to 3.
extern const std::array<const char*, 3> kColumnasInasistencias;

using NotasMomentos = std::array<QString, 7>;      // in the order of kMomentosCalificacion
using Inasistencias = std::array<double, 3>;       // reports 1 to 3
using DiasHabiles = std::array<int, 3>;            // reports 1 to 3
// Absences of reports 1 to 3 to write on the work table; a report without a value keeps its own.
using InasistenciasTecleadas = std::array<std::optional<double>, 3>;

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

// One row of the work table: its key (the area's or the inscription's id, by window), its
// grades, observation and absences.
struct FilaCalificaciones {
    int clave = 0;
    NotasMomentos notas;
    QString observacion;
    Inasistencias inasistencias{};
    bool operator==(const FilaCalificaciones&) const = default;
};
// The rows of the work table as they stand, keyed by `columnaClave` (id_area or id_inscripcion).
QList<FilaCalificaciones> leerTablaTrabajo(const char* columnaClave);
// Writes on the work-table rows whose `columnaClave` (id_area or id_inscripcion) is `clave` the
// grades and observation given, and the absences given.
void escribirFilaTrabajo(const char* columnaClave, const QVariant& clave, const NotasMomentos& notas,
                         const QString& observacion, const InasistenciasTecleadas& inasistencias = {});
// Writes only the absences given on those rows; nothing when none is.
void escribirInasistenciasTrabajo(const char* columnaClave, const QVariant& clave,
                                  const InasistenciasTecleadas& inasistencias);
// The rows of `ahora` whose grades or observation (with `conInasistencias`, absences too)
// differ from the row of the same key in `antes`, and the row of `siempre` (the grid's current
// one) whatever it holds.
QList<FilaCalificaciones> filasEditadas(const QList<FilaCalificaciones>& antes, const QList<FilaCalificaciones>& ahora,
                                        int siempre, bool conInasistencias);

// Saves, in one transaction, the school's working days, the inscription's absences and the
// seven grades of each area given (all seven rows, empty grades too). Without areas (a section
// without any) the days and the absences are saved alone.
void guardarCalificacionesAlumno(const QString& clave, short anio, int idInscripcion,
                                 const QList<FilaCalificaciones>& areas, const Inasistencias& inasistencias,
                                 const DiasHabiles& dias);

// Fills the work table with the open inscriptions of the section in the year, numbered from 1
// (boys first, then by surnames and names), without grades.
void reconstruirAlumnosSeccion(const QString& clave, int idSeccion, short anio);
// Writes the area's grades and the students' absences on the work table's student rows.
void cargarCalificacionesArea(int idArea);
// Saves, in one transaction, the seven grades of the area and the absences of each student given.
void guardarCalificacionesSeccion(int idArea, const QList<FilaCalificaciones>& alumnos);
