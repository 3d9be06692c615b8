#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <stdexcept>

namespace db {
class Recordset;
}

namespace spreadsheet {

// A spreadsheet that could not be written, with a Spanish description for the user.
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

// Writes a new workbook at `path` (replacing a file there) with one sheet: the title in A1,
// the record set's field names in row 2, both rows bold from A to Z, and every row of the
// record set from A3 on, read through a clone so the caller's position stays. Numbers and
// truth values keep their type, dates show as dd/mm/yyyy, Null leaves the cell empty.
// Throws WriteError; a file already at `path` stays as it was when writing fails.
void writeRecordset(const QString& path, const QString& title, const db::Recordset& rows);
// The same with the rows of a SELECT, written as they are read: a large listing is never held
// whole in memory.
void writeQuery(const QString& path, const QString& title, db::Database& database, const QString& sql,
                const db::Params& params);

}  // namespace spreadsheet
