#pragma once

#include "data/ConsultaSql.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QComboBox;

// The read side of inscriptions: the lists of the students of a section, of an educational
// offer or of a school year, the checks that guard admission and movement, and the head counts.
// An inscription is open while FECHA_HASTA is empty; ID_SECCION 0 is an inscription without a
// section. Section ids are unique within a school year, so id and year select a section.

// ---- Inscriptions

ConsultaSql sqlInscripcionActiva(qint32 idInscripcion);
// The school years with inscriptions of the school, ascending.
ConsultaSql sqlAniosLectivosInscripciones(const QString& clave, bool soloAbiertas);
// The student of the inscription with its school-food services (empty columns when none).
ConsultaSql sqlSaeInscripcion(qint32 idInscripcion);
ConsultaSql sqlAlumnosSeccion(qint32 idSeccion, short anioLectivo);
// idInscripcion -1: every open inscription of the section.
ConsultaSql sqlInscriptosSeccion(qint32 idSeccion, const QString& clave, short anioLectivo, qint32 idInscripcion);
// Of the current establishment and working year; idInscripcion 0: the whole section.
ConsultaSql sqlAlumnosSaeSeccion(qint32 idSeccion, qint32 idInscripcion);
ConsultaSql sqlAlumnoInscripcion(qint32 idInscripcion);
// The student's inscriptions of the school and year with their sections: open ones or closed ones.
ConsultaSql sqlInscripcionesAlumno(const QString& clave, const QString& tipoDoc, const QString& nroDoc,
                                   short anioLectivo, bool abiertas);
// The levels of the student's open inscriptions in live sections of the school, in any year
// (the year given is not looked at).
ConsultaSql sqlNivelesInscripcionAlumno(const QString& tipoDoc, const QString& nroDoc, short anioLectivo,
                                        const QString& clave);
// The two levels may be held at the same time, in either order.
bool existeNivelCompatible(short nivel1, short nivel2);
// An open inscription in the school, in any year (the year given is not looked at).
bool existeInscripcionActiva(const QString& tipoDoc, const QString& nroDoc, short anioLectivo, const QString& clave);
// A withdrawn inscription in the school and year.
bool existeInscripcionBaja(const QString& tipoDoc, const QString& nroDoc, short anioLectivo, const QString& clave);
bool existeAlumnoEnSeccion(const QString& tipoDoc, const QString& nroDoc, short anioLectivo, const QString& clave,
                           qint32 idSeccion);
// Year of the student's first open inscription in the school (transitoria: first temporary
// inscription, open or not); 0 when none.
short retornarAnioInscripcionAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& clave,
                                    bool transitoria);

// ---- Periods. Dates are ISO texts, so a range on the column itself lets an index on it serve;
// a date stored with a time of day still counts for its day.

// `columna` from the day `desde` to the day `hasta` (no end when `hasta` is null); its values
// are appended to `params`.
QString condicionDias(const QString& columna, const QDate& desde, const QDate& hasta, db::Params& params);
// The school's inscriptions (INSCRIPCIONES, under its own name) begun from `desde` to `hasta`
// and never withdrawn: the new inscriptions of the period.
QString condicionInscripcionesNuevas(const QString& clave, const QDate& desde, const QDate& hasta,
                                     db::Params& params);

// ---- Head counts (the section counts do not look at whether the section was dropped; the
// school counts leave out inscriptions without a section and those in dropped sections).

int contarInscriptosSeccion(qint32 idSeccion, short anioLectivo);
int contarMujeresSeccion(qint32 idSeccion, short anioLectivo);
int contarInscriptosEstablecimiento(const QString& clave, short anioLectivo);
struct InscriptosEstablecimiento {
    int total = 0;
    int mujeres = 0;
};
// The school's open inscriptions in its open sections of the year, and how many are girls.
ConsultaSql sqlInscriptosPorSexoEstablecimiento(const QString& clave, short anioLectivo);
InscriptosEstablecimiento contarInscriptosPorSexoEstablecimiento(const QString& clave, short anioLectivo);

// Fills the period combo of the export: "Inicial yyyy" and "Final yyyy" for every year with
// inscriptions of the current establishment, ascending.
void cargarComboMatricula(QComboBox* combo);

// The inscription form of the previous-years view: the template and its numbered formulas.
struct FichaInscripcion {
    QString plantilla;
    QStringList formulas;  // formula n at index n
};
// Refills RptTUTORES with the student's tutors and answers the form of the inscription, the
// section described for the year given.
FichaInscripcion prepararFichaInscripcion(qint32 idInscripcion, short anioHistorico);

// ---- Temporary inscriptions. An offer is type of education, level, year of study and shift;
// cycle, modality and terminality take -1 where the branch does not use them.

// An open temporary inscription in the school, in any year (the year is not looked at).
bool existeInscripcionTransitoriaActiva(const QString& tipoDoc, const QString& nroDoc, short anioLectivo,
                                        const QString& clave);
int contarInscripcionesTransitorias(const QString& clave, short anioLectivo);
int contarMujeresTransitorias(const QString& clave, short anioLectivo);
ConsultaSql sqlAlumnosTransitoriosOferta(const QString& clave, short anioLectivo, qint32 tipoEducacion, qint32 nivel,
                                         qint32 anioEstudio, const QString& turno, qint32 modalidad,
                                         qint32 terminalidad, short ciclo);
int contarTransitoriosOferta(const QString& clave, short anioLectivo, qint32 tipoEducacion, qint32 nivel,
                             qint32 anioEstudio, const QString& turno, qint32 modalidad, qint32 terminalidad,
                             short ciclo);
int contarMujeresTransitoriasOferta(const QString& clave, short anioLectivo, qint32 tipoEducacion, qint32 nivel,
                                    qint32 anioEstudio, const QString& turno, qint32 modalidad,
                                    qint32 terminalidad, short ciclo);
// The student's temporary inscription into the offer, in the current establishment and working year.
ConsultaSql sqlInscripcionTransitoriaAlumno(const QString& tipoDoc, const QString& nroDoc, short tipoEducacion,
                                            short nivel, const QString& turno, short anioEstudio, short ciclo,
                                            qint32 modalidad, qint32 terminalidad);
