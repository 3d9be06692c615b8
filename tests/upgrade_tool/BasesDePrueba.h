#pragma once

#include "support/ProgramaTemporal.h"

#include <QByteArray>
#include <QString>
#include <functional>

// A program folder for the upgrade tool: a small working database and a reference
// database "bdUpdate.mdb" with the table REF_NIVELES and the stored query Qry_Niveles.
class CarpetaHerramienta : public ProgramaTemporal {
public:
    // `sql` builds the working database; `version` is its VantoraVersion ("" for none).
    explicit CarpetaHerramienta(const QString& sql = {}, const QString& version = "50SP08");
    void crearReferencia();
    QByteArray bytesBase() const;
    // The working database's schema and rows as SQL text (the engine's counters left out),
    // read by the sqlite3 tool.
    QString volcadoBase() const;
};

// The working database's tables with BIBLIOTECA (the 4.1 mark) and a row of data.
inline const QString kEsquemaMinimo =
    "CREATE TABLE BIBLIOTECA (clave TEXT(10) COLLATE NOCASE NOT NULL, idDato LONG, valor TEXT(50) COLLATE NOCASE,"
    " CONSTRAINT PrimaryKey PRIMARY KEY (clave, idDato));"
    "CREATE TABLE ALUMNO (TIPO_DOC SHORT, NRO_DOC TEXT(20) COLLATE NOCASE, APELLIDO TEXT(50) COLLATE NOCASE);"
    "CREATE INDEX Apellido ON ALUMNO (APELLIDO);"
    "INSERT INTO ALUMNO VALUES (1, '30111222', 'PEREZ');";

// The tables every version of the program's database holds, without BIBLIOTECA: a database
// of version "40" for the dispatcher.
inline const QString kSinBiblioteca =
    "CREATE TABLE ALUMNO (NRO_DOC TEXT(20));"
    "CREATE TABLE INSCRIPCIONES (ID_INSCRIPCION LONG);"
    "CREATE TABLE SECCIONES (ID_SECCION LONG);"
    "CREATE TABLE USUARIOS (USUARIO TEXT(20));"
    "CREATE TABLE [MAESTRO ESTABLECIMIENTOS] (CLAVE TEXT(10));";

// A program folder with the school "1001PP0012" (kClaveVersion) in the layout of `version`
// (a version of convertirAVersion) and the shipped reference: two students in a section of
// 180 days and one of 90, a special-needs row, a timetable of two days with its holder and
// substitute, questionnaire answers and the user DIRECTOR with the password "SECRETO" kept
// scrambled, as older files kept it. `ajustar` changes the file before the folder is closed.
class CarpetaVersion : public ProgramaTemporal {
public:
    explicit CarpetaVersion(const QString& version, const std::function<void(db::Database&)>& ajustar = {});
    QByteArray bytesBase() const;
    // Runs the tool; answers its message boxes and gives back their texts.
    QStringList actualizar(int mensajes, bool* error = nullptr);
};

inline const QString kClaveVersion = "1001PP0012";

// The shipped reference database "bdUpdate.mdb".
QString referenciaDelPrograma();

// The schema and rows of the database file as SQL text, read by the sqlite3 tool.
QString volcado(const QString& ruta);
