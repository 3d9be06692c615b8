#pragma once

#include "data/ConsultaSql.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Lookups and code-table queries. `clave` is the current establishment's key; the school
// year is the working one (retornarAnioLectivo) unless an argument names another.

// ---- Choice lists of the establishment window and the exports

ConsultaSql sqlDesfavorabilidad();
ConsultaSql sqlDependenciasPrivadas();
ConsultaSql sqlSubvenciones();
ConsultaSql sqlUbicaciones();
ConsultaSql sqlCooperadoras();
ConsultaSql sqlCategorias();
// The true localities of the district (every district when the code is empty), without
// 9998 and 9999; the entry 0 comes with every district.
ConsultaSql sqlLocalidades(const QString& codigoDistrito);
// School years in which the school has students with a health sheet / food-service rows.
ConsultaSql sqlAniosSalud(const QString& clave);
ConsultaSql sqlAniosSae(const QString& clave);

// ---- Questions

// Open inscriptions of the school with food-service rows.
bool existenDatosSae(const QString& clave);
// Open inscriptions of the school whose student has a health sheet; of the working year only
// when `soloAnioLectivo`.
bool existenDatosSalud(const QString& clave, bool soloAnioLectivo);
bool existeEstablecimiento(const QString& clave);
// An open inscription of the student in that year and school, in a section whose level is
// not a multiple one.
bool existeInscripcionSimple(const QString& clave, const QString& tipoDoc, const QString& nroDoc, short anio);
// Inscriptions of the school in the working year: open ones in live sections when
// `soloAbiertas`, otherwise any in a section, closed ones and dropped sections included.
bool hayInscriptos(const QString& clave, bool soloAbiertas);
// 1 when the section has inscriptions of the working year, 0 otherwise (and for id 0).
int contarInscripcionesSeccionAnio(const QString& clave, int idSeccion);
// COD_TERMINALIDAD of the first row of `terminalidades` (the current establishment's
// Terminalidades of the modality) named as the trimmed name, case aside; -1 when none is.
int buscarCodigoTerminalidad(const ConsultaSql& terminalidades, const QString& nombre);
// The highest terminality code of the modality (of the whole table for -1) plus 1; 1 when none.
int retornarNuevoCodigoTerminalidad(int modalidad);
// A live fused division (type of education 1, section type "F") of the school and working year in
// the group / by name, with the same codes. `idExcluido` (not 0) leaves that section out.
bool existeSeccionPolimodalGrupo(const QString& clave, int idMultiple, int nivel, int modalidad, int terminalidad,
                                 const QString& otraTerm, int anioEs, const QString& turno, int lugar,
                                 const QString& lugarExtension);
bool existeSeccionPolimodal(const QString& clave, int nivel, int modalidad, int terminalidad,
                            const QString& otraTerm, int anioEs, const QString& turno,
                            const QString& nombreSeccion, int lugar, const QString& lugarExtension,
                            int idExcluido = 0);
bool contieneArroba(const QString& email);

// ---- Writers (no transaction of their own)

void insertarTerminalidad(int modalidad, int codigo, const QString& nombre, const QString& agregada,
                          short duracion);
// The columns of a terminality (COD_TERMINALIDAD), in the table's order.
const QStringList& columnasDeTerminalidades();
// The merge of an import, one statement on `base` inside the caller's transaction: every row of
// `desde` (schema-qualified: COD_MODALIDAD, COD_NUEVO, NOM_TERMNALIDAD, AGREGADA, DURACION) under
// its new code, in the order of the codes. A row that would break a key raises. Answers the rows
// added.
int agregarTerminalidadesDesde(db::Database& base, const QString& desde);

// ---- Helpers

// The field of the current row; the text "-1" when the record set has no rows.
QVariant retornarCampoActual(const db::Recordset& filas, const QString& campo);
// Whether the group has more than one section in the school and working year.
bool esGrupoMultiple(const QString& clave, int idMultiple);
