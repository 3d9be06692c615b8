#pragma once

#include "platform/db/OutsideDatabase.h"

#include <QList>
#include <QString>
#include <memory>

// The checks an exchange database passes before anything of it is copied, and the private
// copy (staging) that conversions and hand-overs rewrite. Every refusal throws a db::DbError
// whose description says why in the user's words.

// 10001: the file is another school's; 10002: not a file this import reads. Their texts are
// the ones the user sees.
constexpr int kErrorOtroEstablecimiento = 10001;
constexpr int kErrorFormato = 10002;
db::DbError errorImportacion(int numero);

// A property of the file (`VantoraVersion`, `TipoExportacion` ...); Empty when it has none.
QVariant leerPropiedad(db::OutsideDatabase& archivo, const QString& nombre);

// "40", "41", "50" ... "50SP08": the versions whose files this program reads.
bool esVersionConocida(const QString& version);
// The file's `VantoraVersion` must be one of them.
void comprobarVersion(db::OutsideDatabase& archivo);

// Every ordinary table of the file: its columns have plain declared types ("TEXT(50)",
// "SHORT", none ...) and none is computed or hidden, so that copying a table copies just
// its values.
void comprobarColumnas(db::OutsideDatabase& archivo);

// The tables read: ordinary tables with every column read (no trigger in the file), no key
// that other rows point at repeated, their values fitting the working table's column types
// and present where the merges require them. With `clave`, every CLAVE of those tables is that school's or missing (else 10001).
// A refusal of a value names the first table, in the order read, that has a value that does
// not fit.
void comprobarArchivo(db::OutsideDatabase& archivo, db::Database& trabajo, const QList<db::TableRead>& lecturas,
                      const QString& clave = {});
// What comprobarArchivo checks before the values: the layout, the keys other rows point at
// (SECCIONES, INSCRIPCIONES, ALUMNO, TUTOR, PERSONAL: the file may not repeat one) and, with
// `clave`, the school.
void comprobarFormaYEscuela(db::OutsideDatabase& archivo, db::Database& trabajo, const QList<db::TableRead>& lecturas,
                            const QString& clave = {});
// The value checks of comprobarArchivo, table by table in the order read; texts hold one line
// of what a person types, but in the columns of free text, which may break lines.
QList<db::TableChecks> controlesDelArchivo(db::OutsideDatabase& archivo, db::Database& trabajo,
                                           const QList<db::TableRead>& lecturas);

// What the values of a table of an exchange file are checked against: the declared types of
// its working table, the values the merges require, and the key columns that name a row.
// `columnas` are the table's columns in the file. The export checks its file the same way.
struct ControlesTabla {
    QList<db::ValueCheck> valores;
    QStringList clave;
};
// The working table whose column types a table of the file is checked against: its own name,
// or the table it is a copy of under another name (FICHA_SALUD_ALUM_FDA -> FICHA_SALUD_ALUM).
QString tablaDeTrabajo(const QString& tabla);

ControlesTabla controlesDeTabla(db::Database& trabajo, const QString& tablaLeida, const QStringList& columnas);

// A new database at `ruta` holding every ordinary table of the file, columns named and
// declared as in the file (texts without regard to case, of the size the working table gives
// them where it has the column as a text too), and its exchange properties. A file in another
// text encoding comes out in the program's own. Call comprobarColumnas first.
std::unique_ptr<db::Database> crearCopiaTrabajo(db::OutsideDatabase& archivo, db::Database& trabajo,
                                                const QString& ruta);
