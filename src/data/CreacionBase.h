#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// Builds the shipped databases from the readable files of the source tree:
// esquema/*.sql (tables), referencia/*.csv (code-table rows), consultas/*.sql (stored queries).

// The current schema version, written into every database this program makes.
QString versionActualEsquema();

// Rows of a CSV file: the header, then the rows; an empty unquoted field is Null,
// "" the empty text.
QList<QVariantList> leerCsv(const QString& ruta);

// Creates the tables of every esquema/*.sql file, in file-name order.
void crearTablas(db::Database& base, const QString& carpetaDatos);
// Fills the tables from referencia/*.csv (only the tables listed, when a list is given).
void cargarDatosReferencia(db::Database& base, const QString& carpetaDatos, const QStringList& soloTablas = {});
// Stores every consultas/*.sql as a stored query (a view when it is a parameterless SELECT).
void crearConsultas(db::Database& base, const QString& carpetaDatos);

// The working database "Base de Datos1.mdb": schema, reference rows, stored queries and
// the version property; no school and no user.
void crearBaseTrabajo(const QString& ruta, const QString& clave, const QString& carpetaDatos);
// The reference database "bdUpdate.mdb" (no password): the same, plus the tables of
// actualizacion/*.sql that only the upgrade uses.
void crearBaseActualizacion(const QString& ruta, const QString& carpetaDatos);

// True when the database holds a school or a user: a build must not replace it.
bool baseTieneDatos(const QString& ruta, const QString& clave);
