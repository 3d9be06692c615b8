#pragma once

#include "data/ConsultaSql.h"
#include "data/FilaSeccion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

struct docente;

// Sections (class groups) of a school year: rows of SECCIONES keyed by (ID_SECCION,
// ANIO_LECTIVO, CLAVE). The writers work on the current establishment and the working school
// year. In the numeric filters -1, and in the text filters "", leave that condition out.
// Dates arrive as the typed dd/mm/yyyy text; "" and the bare mask are no date.

// The one writer of section rows: the record names the columns written (see FilaSeccion).
// Adds a section with a new id (highest of the whole table plus 1) and returns that id.
qint32 insertarSeccion(const FilaSeccion& fila);
// Changes the columns the record sets; the group id stays unless set. With a group (not 0), a
// section of a multiple or fused type ("M...", "F...") carries its type, name, shift, place and
// articulation over to that group. A section not in the school's working year raises
// seccionNoEncontrada and nothing is written. One transaction.
void actualizarSeccion(qint32 idSeccion, const FilaSeccion& fila, qint32 grupo = 0);
// The error of a writer that finds no section to change: "No se encontró el ... en la tabla SECCIONES".
[[noreturn]] void seccionNoEncontrada();
// Type, name, shift, place and articulation of every section of the group, dropped ones too.
void modificarSeccionesMultiple(qint32 idMultiple, const QString& tipoSeccion, const QString& nombre,
                                const QString& turno, int lugar, const QString& articulacion);
// Why the section of the working year cannot be dropped (it has open inscriptions); empty when
// it can.
QString impedimentoBajaSeccion(qint32 idSeccion);
// Dates the drop of a section of the working year today. A section with open inscriptions, or
// one not found, raises its text and nothing changes.
void darBajaSeccion(qint32 idSeccion);
// Renames every section of the group in the school and working year / deletes those of them
// without inscriptions. Group 0 (independent sections) is refused.
void renombrarSeccionesGrupo(const QString& clave, int idMultiple, const QString& nombre);
void borrarSeccionesGrupo(const QString& clave, int idMultiple);

// The eleven columns that make a section of another database (an exchange file) the same as one
// here.
extern const QStringList kIdentidadSeccion;
// "a.ANIO_LECTIVO = b.ANIO_LECTIVO AND ..." over those columns: `a` and `b` hold the same section.
QString mismaSeccion(const QString& a, const QString& b);

// A live section of the school and working year that the new or changed one would duplicate.
bool existeSeccionIgual(const QString& clave, short tipoEducacion, qint32 nivel, const QString& tipoSeccion,
                        const QString& nombre, const QString& turno, qint32 anioEstudio, qint32 ciclo,
                        qint32 idSeccionExcluida, qint32 idMultipleExcluido, qint32 modalidad, qint32 terminalidad,
                        qint32 atencion, qint32 discapacidad, const QString& otraTerminalidad,
                        const QString& descripcionTipoSeccion);
// The group already has a live section of that year of study (or, with year -1, that cycle).
bool existeSeccionGrupoAnio(qint32 idMultiple, qint32 anioEstudio, qint32 ciclo);
bool esSeccionUnica(const QString& clave, short tipoEducacion, qint32 nivel, const QString& nombre,
                    const QString& tipoSeccion, const QString& turno, qint32 idMultiple);
// Year 0: any year. soloVigentes: live sections other than id 0.
bool existenSecciones(const QString& clave, short anioLectivo, bool soloVigentes);
// Copies last year's sections into the new year, all or nothing; answers what the user is told
// of the sections left out, empty when none was.
QString copiarSeccionesAnioAnterior(const QString& clave, short anioLectivo, short anioLectivoAnterior);

// The live sections of a group, by year of study; nivel -1 adds the level column.
ConsultaSql sqlSeccionesGrupo(const QString& clave, short tipoEducacion, qint32 idMultiple, qint32 nivel);
ConsultaSql sqlSeccionesMultiple(const QString& clave, short tipoEducacion, qint32 idMultiple);

// One day of the weekly timetable of a physical-education group: the day's name as TS_DIAS
// writes it, and the start and end times.
struct HorarioDia {
    QString dia;
    QTime inicio;
    QTime fin;
};

// Weekly timetable of a physical-education group: one row per day; each teacher is added to
// PERSONAL when missing (a stored one takes the phone and sex given) and put in charge of every
// day. A day that TS_DIAS lacks, or a
// document PERSONAL keeps for a person of other names, stores nothing: it raises
// std::runtime_error with the message for the user. All or nothing.
void guardarHorariosSeccion(qint32 idSeccion, int cicloAccion, const QList<HorarioDia>& horarios,
                            const QList<docente>& docentes, const QString& nombreExtension, short total,
                            short varones, short mujeres);
// The same, after removing the group's timetable and teachers; all or nothing.
void reemplazarHorariosSeccion(qint32 idSeccion, int cicloAccion, const QList<HorarioDia>& horarios,
                               const QList<docente>& docentes, const QString& nombreExtension, short total,
                               short varones, short mujeres);

// The roles of a person in any school, with the names of the post and the employment situation.
ConsultaSql sqlPersonalDocumento(const QString& tipoDoc, const QString& nroDoc);
bool existePersonalEstablecimiento(const QString& tipoDoc, const QString& nroDoc);
// "APELLIDO NOMBRE" of the person PERSONAL keeps under the document when his names are not
// these; empty when the document is not stored or is stored with these names.
QString otraPersonaDelDocumento(const QString& tipoDoc, const QString& nroDoc, const QString& apellido,
                                const QString& nombre);

// ---- The merges of an import: set-based statements on `base`, inside the caller's transaction,
// from tables named schema-qualified. `seccionesNuevas` holds each section of the other database
// (ID_SECCION, CLAVE, ANIO_LECTIVO) with its id here (NUEVO_ID_SECCION; 0: not added). Each
// answers the rows added.

// Every column of a section / a day row of a physical-education group / a teacher in charge of
// it, in the table's order.
const QStringList& columnasDeSecciones();
const QStringList& columnasDeHorariosSeccion();
const QStringList& columnasDeDocentesACargo();
// The columns of each day's start time of the earlier layout's one-row-a-group timetable.
const QStringList& columnasInicioDias30();
// " FROM <desde> AS F ... WHERE ...": the rows of `desde` (keyed by ID_SECCION, CLAVE,
// ANIO_LECTIVO) of the sections added, with their section of `seccionesNuevas` as S.
QString deSeccionesNuevas(const QString& desde, const QString& seccionesNuevas);

// Each row of `nuevas` (FILA: the row id of a section of `desde`, which has every column of a
// section; NUEVO_ID, NUEVO_GRUPO: its id and group here) adds that section, in the order of the
// new ids. With `duracionEnDias` (a physical-education school) a duration of 3 (a three-month
// course) is stored as 180 and any other as 0. A row that would break a key raises.
void agregarSeccionesNuevasDesde(db::Database& base, const QString& desde, const QString& nuevas,
                                 bool duracionEnDias);
// The day rows of `desde` (columnasDeHorariosSeccion) of the sections added, under their new ids; a
// day the section has here already, or a row that would break a key, is passed over.
int agregarHorariosSeccionesDesde(db::Database& base, const QString& desde, const QString& seccionesNuevas);
// The teachers in charge in `desde` (columnasDeDocentesACargo) of the sections added, under their
// new ids; a row that would break a key is passed over.
int agregarDocentesACargoDesde(db::Database& base, const QString& desde, const QString& seccionesNuevas);
// The teachers in charge of the earlier layout's timetable `horarios` (one row a group: ID_SECCION,
// TIPO_DOC, NRO_DOC, COD_SIT_REV, TIPO_DOC_SUPL, NRO_DOC_SUPL and columnasInicioDias30), the
// holder and the substitute (situation 4) each on every day with a start time, on each new
// section of `diasNuevos` (ID_SECCION, NUEVO_ID_SECCION, CLAVE, ANIO_LECTIVO) that has day rows
// here; a row that would break a key is passed over.
int agregarDocentesACargo30Desde(db::Database& base, const QString& horarios, const QString& diasNuevos);
// The terminality of the sections added moves by `cambios` (COD_MODALIDAD, COD_VIEJO, COD_NUEVO:
// a code of the modality and its new one, the lowest where several).
void cambiarTerminalidadSeccionesDesde(db::Database& base, const QString& cambios, const QString& seccionesNuevas);
