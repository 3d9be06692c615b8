#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

namespace db {

// A value read from a file, as a message quotes it: its line breaks, tabs and other control or
// format characters written as escapes (\n, \t, \u{1B}), and cut at `maxCharacters`
// with "…", so that a message fits its box whatever the file holds. Every text taken from an
// outside file into a message goes through it.
constexpr qsizetype kShownCharacters = 60;
QString shownValue(const QString& value, qsizetype maxCharacters = kShownCharacters);

// Why an outside database file is refused.
enum class Refusal {
    NotFound,       // no such file
    NotADatabase,   // not a database file at all
    Damaged,        // the engine's quick check failed
    MissingTable,   // a table the copy reads is not in the file
    NotATable,      // it is a view
    VirtualTable,   // it is a virtual table
    MissingColumn,  // a column the copy reads is not in the table
    Trigger,        // the file holds a trigger
    BadText,        // not valid UTF-8 text (or a binary value in a text column)
    TooLong,        // a text longer than its column's size
    Untypeable,     // a text holding a character no one types (TypedCharacters.h)
    LineBreak,      // a line break in a text of one line
    BadNumber,      // not a number, or outside its column's type
    BadDate,        // not a real date
    Missing,        // no value where one is required
    TooLarge,       // larger than the reader accepts
    Unconvertible,  // a value or column of the old engine's file with no counterpart here
    RepeatedKey,    // two rows under one key that other rows point at
};

// A refused outside file: the engine's number, the reason and the message the user sees.
// Every refusal is built here, so that every reader of outside files says the same.
class OutsideFileError : public DbError {
public:
    Refusal refusal() const { return refusal_; }

    static OutsideFileError notFound(const QString& file);
    static OutsideFileError notADatabase(const QString& file);
    static OutsideFileError damaged(const QString& file, const QString& detail);
    static OutsideFileError missingTable(const QString& table);
    static OutsideFileError notATable(const QString& table);
    static OutsideFileError virtualTable(const QString& table);
    static OutsideFileError missingColumn(const QString& table, const QString& column);
    static OutsideFileError trigger(const QString& name);
    static OutsideFileError tooLarge(const QString& file, qint64 maxBytes);
    // A column of a type the reader has no counterpart for.
    static OutsideFileError unsupportedType(const QString& table, const QString& column);
    // A calculated column: the file keeps its formula, and the reader cannot compute its values.
    static OutsideFileError calculatedColumn(const QString& table, const QString& column);
    // A value the reader cannot convert: `row` counts from 1 in the file's order.
    static OutsideFileError unconvertible(const QString& table, const QString& column, qint64 row,
                                          const QString& why);
    // Two rows or more of the table under the key whose values are `key`: the rows that point at
    // it cannot tell which one they mean.
    static OutsideFileError repeatedKey(const QString& table, const QStringList& key,
                                        const QString& place = QStringLiteral(" del archivo"));
    // A bad value; `key` names the row by its key's values (none when the table has no key),
    // `value` is shown for numbers and dates, and is the character refused of an untypeable text.
    // `place` follows the table's name (" del archivo"); a table without key names the row by
    // its number `row` (0: not named).
    static OutsideFileError badValue(Refusal why, const QString& table, const QString& column,
                                     const QStringList& key, const QString& value = {},
                                     const QString& place = QStringLiteral(" del archivo"), qint64 row = 0);

private:
    OutsideFileError(Refusal refusal, int number, const QString& message)
        : DbError(number, message), refusal_(refusal) {}
    Refusal refusal_;
};

}  // namespace db
