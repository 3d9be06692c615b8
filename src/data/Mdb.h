#pragma once

#include "data/FusionFilas.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <functional>

class QObject;

// The one open database of the run and the generic data helpers over it; those of an import's
// merges are in FusionFilas.h.

db::Database& baseDatos();  // error 3219 when no database is open
db::Database& espacioTrabajo();  // transactions run on the same connection

// Opens the working database. A file changed since this program last checked or closed it is
// checked whole first; with `verificarDespues` that check, and what a checked file gets (its
// indexes, its stamp), wait for completarVerificacionBase, which the start runs once its first
// window shows and before anything can be written. Answers what kept the file closed, in the
// words the start shows the user; empty when it opened.
QString conectarBase(bool verificarDespues = false);
// Whether the start left the check of a changed file for later.
bool verificacionBasePendiente();
// Starts that check on a thread of its own, so the window answers meanwhile; `terminada` then runs
// for `receptor`, on the window's thread. Nothing when no check is pending or it already runs.
// Nothing may use the database until completarVerificacionBase has taken its finding.
void iniciarVerificacionBase(QObject* receptor, const std::function<void()>& terminada);
// What the start left for later, waiting for the check when it runs: empty when the file is sound
// or nothing was left. A damaged file is closed as it is, not marked as checked, and the text of
// the box says why.
QString completarVerificacionBase();
void cerrarBase();
bool estaBaseAbierta();

void iniciarTransaccion();
void confirmarTransaccion();
void deshacerTransaccion();

QString retornarNombreBase();
QString retornarClaveBase();
QString retornarRutaBase();
QString retornarConexion();
QString retornarCarpetaBase();

// What the generic helpers splice into SQL text is checked before anything runs.
// The table's name ("X" or "[X]") quoted for SQL; 3078 when the database has no such table.
QString validarTabla(const QString& tabla);
// The column's name quoted for SQL; 3265 when the table has no such column.
QString validarCampo(const QString& tabla, const QString& campo);
// A condition or another piece of a statement is one of the program's own fixed texts, whose
// values all go in bound: a text with quotes, a comment or a semicolon is refused with 3075.
void validarCondicion(const QString& texto);

// Statements built from a table name and the rest of the SQL text (a fixed text, see
// validarCondicion); values go in as bound parameters.
void insertarRegistros(const QString& tabla, const QString& resto, const db::Params& params = {});
void borrarRegistros(const QString& tabla, const QString& resto, const db::Params& params = {});
void actualizarRegistros(const QString& tabla, const QString& asignaciones, const QString& resto,
                         const db::Params& params = {});
// `tabla` is a table name or a fixed join of the program's own.
bool existenRegistros(const QString& tabla, const QString& condicion, const db::Params& params = {});
// Rows of a table or of an SQL text (32-bit: a count never wraps round).
int contarRegistros(const QString& origen, const db::Params& params = {});
// MAX(campo) of the table, 0 when there is no row; new ids are this plus 1.
int retornarMayorId(const QString& campo, const QString& tabla, const QString& condicion = {},
                    const db::Params& params = {});
bool existeTabla(const QString& nombre);
// The property VantoraVersion, or Empty when the database has none.
QVariant retornarVersionBase();
QVariant retornarTipoCampo(const QString& tabla, const QString& campo);
QVariant retornarNombreTipoDao(int tipo);
// Compacts the file and opens it again; a failed compaction, or a file that does not open
// again, raises.
void compactarBase();

// Runs an SQL text; a row that would break a key or a rule raises (3022 ...) and nothing of the
// statement stays. A bulk copy that passes such rows over calls db::executeSkippingViolations.
void ejecutarSentencia(db::Database& base, const QString& sql, const db::Params& params = {});
