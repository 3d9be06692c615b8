#pragma once

#include "data/AreaPendiente.h"
#include "data/ConsultaSql.h"

#include <QList>
#include <QString>
#include <QStringList>

// The write side of inscriptions: admission, withdrawal, relocation, the end-of-year movement
// and its undoing, the state history with its pending areas, and the school-food-service copy;
// plus the lists of states, pending areas, students in compensation and graduates.
//
// Dates come as dd/mm/yyyy texts. Every date here is one the operation needs, pending areas'
// included: "" or the empty mask is refused ("Debe ingresar la fecha ...") before anything is
// written. Documents are stored trimmed and upper-cased. Every writer of more than one
// statement is all or nothing: alone it commits on its own, inside a caller's transaction it
// nests and a failure undoes only its own part before the error travels on.
// State ids: 1-10 end-of-year conditions (4 definitive graduate), 51-60 entry and annual states,
// 80 in compensation, 97 withdrawn by relocation or error, 98 withdrawn, 99 entry after 10.

using AreasPendientes = QList<AreaPendiente>;

// ---- Inscriptions

// New id = highest id of the whole table + 1; records the first state with its pending areas.
qint32 agregarInscripcion(const QString& clave, qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                          short anioLectivo, const QString& fechaDesde, short idEstado, const QString& hnosEnEsc,
                          bool infSaluCompl, bool infSaluActu, const QString& comentario,
                          const AreasPendientes& areasPendientes = {});
// The description of the error (3021) of an inscription to modify that is not there.
inline const QString kInscripcionInexistente = QStringLiteral("La inscripción a modificar no existe en la base de datos");
// An unknown id raises 3021 kInscripcionInexistente.
void modificarInscripcion(qint32 idInscripcion, const QString& fechaDesde, const QString& hnosEnEsc,
                          bool infSaluCompl, bool infSaluActu);
// The health sheet's two answers (complete, updated) on the open inscription; a closed or unknown
// one raises 3021 "No se encuentra la inscripción del alumno." and nothing is written.
void guardarInformeSaludInscripcion(qint32 idInscripcion, bool completo, bool actualizo);
// Closes the inscription with its leaving data and records state 97 ("REUBICA", "ERROR") or 98.
void darBajaInscripcion(const QString& tipoBaja, const QString& motivo, const QString& otraCausa,
                        const QString& fecha, const QString& escDestino, const QString& destino,
                        qint32 idInscripcion, const QString& idDestino, const QString& idDestinoAmbito);
// Closes the old inscription (97) and opens one in the new section with the given state,
// carrying a current food service along. Answers the description of a failed copy of the food
// service, which undid only that copy; empty when none failed.
QString reubicarAlumno(qint32 idInscripcion, qint32 idSeccion, const QString& clave, const QString& tipoDoc,
                    const QString& nroDoc, short anioLectivo, const QString& fecha, short idEstado,
                    const QString& hnosEnEsc, bool infSaluCompl, bool infSaluActu);
// What an end-of-year movement answers: for each student, why he was not moved (empty when
// moved), and the description of a failed copy of the food service, which undid only that copy
// (empty when none failed).
struct PromocionHecha {
    QStringList motivos;
    QString errorAlimentario;
};
// End-of-year movement of one student, in its own transaction: an error is answered as why he
// was not moved and leaves nothing behind; nothing is written when the student is already in the
// target section.
PromocionHecha intentarMoverAlumnoPromocion(qint32 idInscripcion, short idEstado, const QString& fecha, const QString& clave,
                                            qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                            short anioLectivo, const QString& hnosEnEsc, const QString& comentario,
                                            const AreasPendientes& areasPendientes, bool pase,
                                            const QString& claveDestino);
// One student of a movement of many: the inscription he leaves, his document and siblings.
struct InscripcionAMover {
    qint32 idInscripcion = 0;
    QString tipoDoc;
    QString nroDoc;
    QString hnosEnEsc;
};
// The same movement for many students at once, in one transaction, as if moved one at a time in
// the list's order: a student is not moved when he stands in the target section (one moved
// earlier in the list included) or his siblings' count is not a number. An error of the whole
// run (a date, a statement) is thrown and moves nobody.
PromocionHecha moverAlumnosPromocion(const QList<InscripcionAMover>& alumnos, short idEstado, const QString& fecha,
                                  const QString& clave, qint32 idSeccion, short anioLectivo, const QString& comentario,
                                  const AreasPendientes& areasPendientes, bool pase, const QString& claveDestino);
// Reopens a moved or graduated inscription: its conditions (states 1-10) and their pending
// areas go, and the state recorded last among the rest is open again.
void deshacerEgreso(qint32 idInscripcion);
// The inscription with its food-service entries, states and pending areas.
void eliminarInscripcion(qint32 idInscripcion);
// Copies the old inscription's food service to the new one when that service is still current.
// An error undoes only this copy and answers its description (empty when copied); the caller
// goes on.
QString copiarSaeInscripcion(qint32 idInscripcionAnterior, qint32 idInscripcionNueva);

// ---- The school food service: at most one service per inscription (ALUMNO_SAE)

// Gives the inscription the service, replacing whatever it had, in one transaction.
void reemplazarServicioSae(short codigo, qint32 idInscripcion);
// Gives the inscription the service; false (nothing written) when it already has one.
bool agregarServicioSae(short codigo, qint32 idInscripcion);
// Takes the service from the inscription; false when the inscription does not have it.
bool quitarServicioSae(short codigo, qint32 idInscripcion);

// ---- States

// Closes the current state on the new state's date, then records the new one with its areas.
void agregarEstadoInscripcion(qint32 idInscripcion, short idEstado, const QString& fechaDesde,
                              const QString& comentario, const AreasPendientes& areasPendientes = {});
// The same state for many inscriptions at once, in one transaction.
void agregarEstadoInscripciones(const QList<qint32>& inscripciones, short idEstado, const QString& fechaDesde,
                                const QString& comentario, const AreasPendientes& areasPendientes = {});
// Removes the state's rows and their pending areas.
void eliminarEstadoInscripcion(qint32 idInscripcion, short idEstado);
// The area is approved on that date, under every state that lists it.
void cerrarCompensacionArea(qint32 idInscripcion, qint32 idArea, const QString& fecha);

// ---- Lists and counts

// The history of one inscription, oldest first.
ConsultaSql sqlEstadosInscripcion(qint32 idInscripcion);
ConsultaSql sqlAreasCompensacion(qint32 idInscripcion, short idEstado);
// Some area of the inscription, under any state, is still pending.
bool existeCompensacionAbierta(qint32 idInscripcion);
// Students of the school and year whose state 80 is open.
ConsultaSql sqlAlumnosEnCompensacion(const QString& clave, short anioLectivo);
// Graduates whose latest state is 1 or 2 (with pending areas) or 4 (definitive).
ConsultaSql sqlAlumnosEgresados(const QString& clave, short anioLectivo, bool conAreasPendientes);
// How many rows sqlAlumnosEgresados gives.
int contarAlumnosEgresados(const QString& clave, short anioLectivo, bool conAreasPendientes);
// Open inscriptions of the section in compensation (80 open) or not; idInscripcion -1: all.
ConsultaSql sqlAlumnosPromocion(qint32 idSeccion, const QString& clave, short anioLectivo, qint32 idInscripcion,
                                bool enCompensacion);
// Of the current establishment: inscriptions whose current state is 80, or 1 or 2.
int contarAlumnosEnCompensacion(short anioLectivo);
int contarEgresadosPendientes(short anioLectivo);

// ---- The merges of an import (FilasDeInscripcion, FusionFilas.h): the food service, the states
// and the areas in compensation of the inscriptions it added.
struct FilasDeInscripcion;
const FilasDeInscripcion& fusionServicioSae();
const FilasDeInscripcion& fusionEstadosInscripcion();
const FilasDeInscripcion& fusionEstadosCompensacion();

// Every column of an inscription, in the table's order.
const QStringList& columnasDeInscripciones();
// The inscriptions an import adds under new ids, in one set-based copy on `base` inside the
// caller's transaction, from tables named schema-qualified: each row of `nuevas` (NUEVO_ID; FILA:
// the row id of a row of `elegidas`) adds, in the order of the new ids, the inscription of
// `desde` (every column of an inscription) whose row id, by the name `fila`, is that row's FILA,
// under the section id `elegidas` gives it (ID_SECCION). A row that would break a key raises.
// When `elegidas` has more rows than the table, its own indexes are made again after the rows.
// `comprobada`: see FusionFilas.h. Answers the rows added.
int agregarInscripcionesNuevasDesde(db::Database& base, const QString& desde, const QString& fila,
                                    const QString& elegidas, const QString& nuevas, bool comprobada);
