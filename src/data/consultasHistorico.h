#pragma once

#include "data/ConsultaSql.h"

#include <QString>

// The views of an earlier school year: head counts of a school's and a section's inscriptions,
// the list of a section's students with their last condition, an inscription's food services
// and the work table of a section's printed student list. The year they show is
// core/AnioHistorico. Nothing here writes but the work tables.
//
// The school counts leave out inscriptions without a section (ID_SECCION 0); a withdrawn
// inscription is one with FECHA_BAJA. The counts without a key are of the current establishment.

// Open inscriptions in live sections of the school and year; with the girls among them.
int contarAlumnosActivos(const QString& clave, short anio);
struct ActivosPorSexo {
    int alumnos = 0;
    int mujeres = 0;
};
ActivosPorSexo contarActivosPorSexo(const QString& clave, short anio);
// Girls' inscriptions of the school and year, withdrawn ones and those of dropped sections too.
int contarMujeresInscriptas(const QString& clave, short anio);

// The program's own filters for contarAlumnosCondicion; no typed text ever reaches it.
enum class CondicionConteo { Ninguna, Polimodal };
// Inscriptions of the school and year in a section, withdrawn ones and those of dropped
// sections included, that meet the filter (Polimodal: level 7 of type of education 1).
int contarAlumnosCondicion(const QString& clave, short anio, CondicionConteo condicion);

// A section's inscriptions without a withdrawal (of girls), and withdrawn ones (of girls).
int contarAlumnosSeccionAnio(const QString& clave, qint32 idSeccion, short anio);
int contarMujeresActivasSeccion(const QString& clave, qint32 idSeccion, short anio);
int contarBajasSeccion(const QString& clave, qint32 idSeccion, short anio);
int contarMujeresBajasSeccion(const QString& clave, qint32 idSeccion, short anio);
// A section's inscriptions in the current establishment: all, open ones, and all of girls.
int contarInscripcionesSeccion(qint32 idSeccion, short anio);
int contarInscripcionesActivasSeccion(qint32 idSeccion, short anio);
int contarInscripcionesMujeresSeccion(qint32 idSeccion, short anio);

// Every inscription of the section in the year (withdrawn ones too) with its student and the
// description of its current state as CONDICION, ordered by condition, boys first, surname and
// names. Refills UltimoEstadoAlumno for the section with the states of the year shown.
ConsultaSql sqlAlumnosSeccionHistorico(qint32 idSeccion, short anio);
// The inscription's food services (CODIGO, DESCRIPCION, MODALIDAD) in the current establishment.
ConsultaSql sqlSaeHistorico(qint32 idInscripcion);
// Rebuilds Rpt_Alumnos: one row per inscription of the section, with the condition, the age
// on 30 June of the year shown and the first tutor linked to the student (all his columns
// from that one tutor).
void crearTablaRptAlumnos(qint32 idSeccion, short anio);
