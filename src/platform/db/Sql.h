#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {

// The one quoting helper: a text as an SQL literal ('D''ANGELO'). Prefer bound values.
QString quote(const QString& text);
// A table or column name as an SQL identifier ("MAESTRO ESTABLECIMIENTOS").
QString quoteIdentifier(const QString& name);
// The one date-literal helper: dates are stored as ISO text.
QString dateLiteral(const QDate& date);
QString dateTimeLiteral(const QDateTime& dateTime);
// ISO text of a date as stored ("2024-03-01"), and back; an invalid date gives "".
QString isoDate(const QDate& date);
QDate parseIsoDate(const QString& text);

// Identifying text (names, documents, places) in its stored form: trimmed, upper-cased,
// Spanish letters included ("muñoz " -> "MUÑOZ").
QString storedText(const QString& text);

// Case folding used by like(), upper() and lower() in SQL.
QString foldCase(const QString& text);
// LIKE with % and _ wildcards, ignoring case (Spanish letters too); escape may be null.
bool likeMatch(const QString& pattern, const QString& text, QChar escape = QChar());

}  // namespace db
