#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// The one quoting helper: a text as an SQL literal ('D''ANGELO'). Prefer bound values.
QString quote(const QString& text);
// A table or column name as an SQL identifier ("MAESTRO ESTABLECIMIENTOS").
QString quoteIdentifier(const QString& name);
// "INSERT INTO table (a, b) VALUES (?, ?)": one bound value a column, the names as given.
QString insertStatement(const QString& table, const QStringList& columns);
// "UPDATE table SET a = ?, b = ? " followed by the condition, which binds its values after them.
QString updateStatement(const QString& table, const QStringList& columns, const QString& condition);
// The one date-literal helper: dates are stored as ISO text.
QString dateLiteral(const QDate& date);
QString dateTimeLiteral(const QDateTime& dateTime);
// ISO text of a date as stored ("2024-03-01"), and back; an invalid date gives "".
QString isoDate(const QDate& date);
QDate parseIsoDate(const QString& text);
// The one form a date is stored in: its ISO text, date only ("2024-03-01"). Takes a QDate, a
// QDateTime or ISO text (the time is dropped) or a date typed dd/mm/yyyy. No date at all (an
// invalid or Null value, an empty text, a bare mask "__/__/____") gives Null; any other text
// throws DbError 13.
QVariant storedDate(const QVariant& value);

// Identifying text (names, documents, places) in its stored form: trimmed, upper-cased,
// Spanish letters included ("muñoz " -> "MUÑOZ"). A text holding a character no one types
// (TypedCharacters.h) is refused with DbError 3317, in the words of untypeableText().
QString storedText(const QString& text);
// "El texto «…» tiene un carácter que no se puede escribir (…).", both shown with their escapes.
QString untypeableText(const QString& text, const QString& character);

// Case folding used by like(), upper() and lower() in SQL.
QString foldCase(const QString& text);
// LIKE with % and _ wildcards, ignoring case (Spanish letters too); escape may be null.
bool likeMatch(const QString& pattern, const QString& text, QChar escape = QChar());

}  // namespace db
