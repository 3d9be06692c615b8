#pragma once

#include <QString>

struct sqlite3;

namespace db {

// Registers on a connection the SQL functions that the system's SQL relies on:
// Spanish-aware like(), upper(), lower(), sin_acentos(); First()/Last() aggregates; CInt, Val,
// CStr; the ESPANOL collation.
void registerSqlFunctions(sqlite3* db);

// The collation that sorts names in Spanish order ("ORDER BY APELLIDOS COLLATE ESPANOL":
// MARÍA before MARTINA, MÉNDEZ before MUÑOZ), registered on every connection.
inline constexpr const char* kSpanishCollation = "ESPANOL";

// Helpers behind them, usable from C++ as well.
// A text at the collation's primary strength, for searching: accents and case dropped, Ñ kept
// ("Pérez" -> "PEREZ", "Muñoz" -> "MUÑOZ"). SQL: sin_acentos(text).
QString withoutAccents(const QString& text);
double valOf(const QString& text);
long long cintOf(double value);  // rounds half to even

}  // namespace db
