#pragma once

#include "data/ConsultaSql.h"

#include <QString>

// Report work tables and the prints that read them: the special-education statistics
// (students per disability and per area, the matrices of sheets L3 to L8), the students of a
// section, and the student documents printed one at a time (inscription form, health and
// food-service sheets, certificate of regular student). Templates are read from "Rpts".
//
// Every rebuild runs as one transaction. A special-education rebuild that fails shows the
// error and leaves its tables empty, so that the template printed after it never shows rows
// of another school or year left by an earlier build; the others raise to their caller.

// The school's identity as the establishment formulas print it.
struct IdentidadEstablecimiento {
    QString Clave;
    QString Nombre;
    QString distrito;
    QString localidad;
    QString numero;
    QString Rama;
};

// Formulas 0 to 6 of the report control: FClave, FDistrito, FLocalidad, FNombre, FNumero,
// FAnioLectivo (the working year) and FTipoOrganizacion (the branch).
void asignarFormulasEstablecimiento(const IdentidadEstablecimiento& establecimiento);

// ---- Special-education statistics. A failure raises "number:description" and leaves the tables
// empty.

// RptDisc (one row per disability of the pedagogical area, boys and girls per level and cycle)
// and RptDisc_Nivel (the counts it is filled from).
void generarReporteDiscapacidad(const QString& clave, short anio);
void borrarTablasDiscapacidad();
// Rpt_TArea1, 2, 4 and 5, Rpt_ConInscripcion and Rpt_InsXArea: every student of the year with
// his open inscriptions in each area.
void generarReporteConInscripcion(const QString& clave, short anio);
void borrarTablasArea();
// Rpt_TArea<area>: each student's open inscriptions in live sections of the area.
void crearTablaArea(const QString& clave, short anio, qint32 area);

// The matrices of the statistics sheets: students by disability (L3, L4: and condition),
// level, cycle and sex. L3 (attention at home) and L4 (in hospital) share L3MATRIZ.
void generarMatrizL3(const QString& clave, short anio);
void generarMatrizL4(const QString& clave, short anio);
void generarMatrizL5(const QString& clave, short anio);
void generarMatrizL6(const QString& clave, short anio);
void generarMatrizL7(const QString& clave, short anio);
// Integration-area students by level and attention type (SEGUN 0) and by level and place of
// classes (SEGUN 1).
void generarMatrizL8(const QString& clave, short anio);

// ---- Students of a section

// Rebuilds Rpt_Alumnos for one section of the working year with the branch's stored query
// (`ConsultaAlumnosSeccion`), then writes each student's age on 30 June and current state.
// Rpt_Secciones must hold the section (the section synthesis builds it). The caller prints.
void imprimirAlumnosSeccion(qint32 idSeccion, const QString& clave, const QString& consultaAlumnosSeccion);

// ---- Student documents

// Rebuilds RPTInscripcion, the data of one inscription that "inscrip.rpt" reads.
void crearTablaInscripcion(const QString& clave, qint32 idInscripcion);
// Prints "inscrip.rpt" for the inscription in the working year, then the student's health
// and food-service sheets. `alumnoSalud` and `alumnoSae` are the current establishment's
// make-table texts for the whole school; each ends with its WHERE conditions.
void emitirFichaInscripcion(qint32 idInscripcion, const ConsultaSql& alumnoSalud, const ConsultaSql& alumnoSae);
// Print "saludind.rpt" / "saeind.rpt" for one student; nothing when he has no such data.
void imprimirFichaSalud(const ConsultaSql& alumnoSalud, const QString& tipoDoc, const QString& nroDoc);
void imprimirFichaSae(const ConsultaSql& alumnoSae, const QString& tipoDoc, const QString& nroDoc);
// Prints "cregular.rpt" for the student in the section of the working year.
void imprimirConstanciaRegular(const IdentidadEstablecimiento& establecimiento, qint32 idSeccion,
                               const QString& tipoDoc, const QString& nroDoc);

// The two parts of a section's text on the inscription form: a text of 254 characters or more
// is cut after the first dash from its middle on (the dash and the character after it stay in
// the first part).
struct PartesSeccion {
    QString primera;
    QString segunda;
};
PartesSeccion partirTextoSeccion(const QString& texto);
