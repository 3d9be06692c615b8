#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Database;
}

// A large EGB school and two small ones, generated set-based into a database that holds the
// full schema and its code tables. The same seed always gives the same rows.
//
// Each school has its sections (1º to 6º año, letters and shifts) over the working year and
// the two before it, and students with documentation, other data, one or two tutors, health
// sheet, food service for some, grades and absences. Histories: a student admitted in 1º año
// is promoted each year (a few repeat); some come by transfer with no history; last year's
// 6º año graduated; in the working year a few were withdrawn and a few relocated to another
// section; some students wait with a temporary inscription only.
struct OpcionesGenerador {
    int alumnos = 5000;  // students of the large school in the working year
    quint32 semilla = 1;
    short anio = 2024;   // working year
    int escuelasGrandes = 1;  // more than one: as many schools of `alumnos` students in the file
};

// The large school (the first of them when there are several); its user "DIRECCION" logs in with the password "VANTORA".
inline const QString kClaveEscuelaGrande = QStringLiteral("1002PP0015");
inline const QString kUsuarioEscuelaGrande = QStringLiteral("DIRECCION");
inline const QString kContrasenaEscuelaGrande = QStringLiteral("VANTORA");
// Sections of the large school in each year; each small school has 12.
constexpr int kSeccionesEscuelaGrande = 200;

// Fills the open database in one transaction.
void generarEscuelas(db::Database& base, const OpcionesGenerador& opciones);
