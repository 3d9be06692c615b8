#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace db {
class Recordset;
}

// Copies the record set into a new spreadsheet: the title in the first row, the field
// names in the second, then its rows. The user chooses where to save it (the Documents
// folder and a name made from the title are offered); the workbook then opens with its
// associated application. An empty record set, a cancelled choice or a failed write make
// no file and no success message.
void exportarExcel(const db::Recordset& recordset, const QString& titulo);
// The same with the rows of a SELECT, read as they are written into the workbook.
void exportarConsultaExcel(db::Database& base, const QString& sql, const db::Params& params, const QString& titulo);
