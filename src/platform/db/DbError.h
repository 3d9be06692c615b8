#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Error numbers of the old database engine that callers test or show.
namespace err {
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int ReadOnly = 3027;
constexpr int InvalidPassword = 3031;
constexpr int DiskError = 3043;
constexpr int Damaged = 3049;
constexpr int TooFewParameters = 3061;
constexpr int SyntaxError = 3075;
constexpr int TableNotFound = 3078;
constexpr int RelatedRecordRequired = 3201;
constexpr int AlreadyExists = 3010;
constexpr int ItemNotFound = 3265;
constexpr int PropertyNotFound = 3270;
constexpr int ValueRequired = 3314;
constexpr int ValidationRule = 3317;
constexpr int UnrecognizedFormat = 3343;
constexpr int FileInUse = 3356;
constexpr int Locked = 3218;
constexpr int InvalidOperation = 3219;
constexpr int NotSupported = 438;
constexpr int Generic = 3146;
}  // namespace err

// What a file that is no database of this program is told to be.
inline const char* const kNotProgramDatabase = "El archivo no es una base de datos de este programa.";
// What a file of the earlier versions' database engine is told to be: whether it is a database of
// this program only its conversion tells.
inline const char* const kOldEngineFile = "El archivo es de una versión anterior del motor de base de datos; si es una "
                                          "base de datos de este programa, Zelmo5 la convierte a esta versión.";

// The descriptions of a query on a closed database, and of a table (or a table or query read
// from) that the engine does not find, %1 its name.
inline const char* const kDatabaseNotOpen = "La base de datos no está abierta.";
inline const char* const kTableNotFound = "El motor de base de datos no puede encontrar la tabla '%1'.";
inline const char* const kInputNotFound =
    "El motor de base de datos no puede encontrar la tabla o consulta de entrada '%1'.";

// What the program and the upgrade tool tell of a database that did not open, in a box titled
// kDatabaseBoxTitle.
inline const char* const kDatabaseBoxTitle = "Base de datos";
inline const char* const kDatabaseInUse = "La base de datos se encuentra abierta por otra aplicación.";
inline const char* const kDatabaseNotInFolder = "La base de datos no se encuentra en esta carpeta.";

// A database failure with the old engine's number and a Spanish description.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description)
        : std::runtime_error(QString("%1: %2").arg(number).arg(description).toStdString()),
          number_(number), description_(description) {}

    int number() const { return number_; }
    const QString& description() const { return description_; }
    // "number: description", the form in which the user sees an error.
    QString text() const { return QString("%1: %2").arg(number_).arg(description_); }

private:
    int number_;
    QString description_;
};

// What a failure to open the database is told as: in use, not in its folder, or the error.
inline QString openFailureText(const DbError& e)
{
    if (e.number() == err::FileInUse)
        return kDatabaseInUse;
    if (e.number() == err::FileNotFound)
        return kDatabaseNotInFolder;
    return e.text();
}

}  // namespace db
