#pragma once

#include "platform/db/Database.h"

#include <QStringList>

namespace db {

// What a bulk copy does with a row that would break a key or a required value: raise (3022,
// 3314), or pass it over as executeSkippingViolations does.
enum class OnViolation { raise, skip };

// Copies into main.<table> the rows of `select` whose values were checked before against the
// table's column types (an exchange file's rows after their check): INSERT INTO
// main.<table> (<columns>) <select>, without checking every value of every row on its way in.
// The columns whose values the statement makes itself (new ids) are named in `computed` and
// checked in one pass over the rows copied: a value that does not fit refuses the whole copy
// (3163, 6) and leaves the table as it was. Answers the rows copied.
int copyCheckedRows(Database& db, const QString& table, const QStringList& columns, const QString& select,
                    const QStringList& computed, const Params& params = {},
                    OnViolation violations = OnViolation::raise);

// The same copy run once for each of `steps`, the values bound to `select` in turn, as one copy:
// the pages each step wrote go to the file before the next step reads, so a large copy keeps room
// in the page cache for what it reads.
int copyCheckedRows(Database& db, const QString& table, const QStringList& columns, const QString& select,
                    const QList<Params>& steps, const QStringList& computed,
                    OnViolation violations = OnViolation::raise);

// Of `columns` (main.<table>'s, filled in order by the columns of `select`), those whose values
// `select` makes itself: every one but those it reads straight from a column of the working
// database declared as the target column is, whose values were checked when they were written.
// Every column of a compound select counts as made: the engine names only its first arm's origin.
QStringList madeColumns(Database& db, const QString& table, const QStringList& columns, const QString& select);

}  // namespace db
