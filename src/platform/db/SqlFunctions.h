#pragma once

#include <QString>

struct sqlite3;

namespace db {

// Registers on a connection the SQL functions that the system's SQL relies on:
// Spanish-aware like(), upper(), lower(); First()/Last() aggregates; CInt, Val, CStr.
void registerSqlFunctions(sqlite3* db);

// Helpers behind them, usable from C++ as well.
double valOf(const QString& text);
long long cintOf(double value);  // rounds half to even

}  // namespace db
