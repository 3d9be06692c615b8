#pragma once

#include <QString>
#include <optional>

namespace db {

// What the old engine's column types allow, read from a declared type ("TEXT(50) COLLATE
// NOCASE", "SHORT", "LONG" ...). The layer's checks on writes and the checks on outside
// files read them here, so that both refuse the same values.

// The type's name: upper-cased, without its collation.
QString typeName(const QString& declared);
// A text column's size (TEXT without a size: 255); none for other types.
std::optional<int> textSize(const QString& declared);

struct IntegerRange {
    qint64 low;
    qint64 high;
};
// The range of a whole-number type (BYTE, SHORT, LONG, COUNTER ...); none for other types.
std::optional<IntegerRange> integerRange(const QString& declared);

// Whether the type holds dates (DATETIME, DATE), or numbers of any kind (whole, real, bit).
bool isDateType(const QString& declared);
bool isNumberType(const QString& declared);
// The SQL condition under which `v` (an SQL expression, not Null) is not a date as the program
// stores it: "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" of a day that exists, or a time of day alone
// ("HH:MM:SS" or "HH:MM", a timetable's hours).
QString notAStoredDate(const QString& v);

}  // namespace db
