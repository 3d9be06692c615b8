#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// The same school data in the layout of an older version, for the tests and the benchmark of
// the upgrade tool: from an open database of the current layout ("50SP08"), without what the
// upgrade steps add and with the old columns and rows they convert.
//
// "50", "50SP1", "50SP2", "50SP4": without the code rows of the last service pack, with the
// special-needs table without its key and defaults, the users' password column 25 wide. "41": also without the state rows of 5.0,
// the physical-education modalities, the days table and the teachers in charge, with the
// timetable in one row per section (its holder and substitute in it), section durations of
// 180 days as 3 and the old special-education tables. "40": also without the library table
// and the code rows of 4.1, with the origin texts of the student's documentation, the
// student's modification date, and the IT answers as the old items 1 to 5.
void convertirAVersion(db::Database& base, const QString& version);

// The versions convertirAVersion makes.
QStringList versionesAnteriores();

// Tables of the old layouts that the upgrade drops (those not in the current one).
QStringList tablasAnteriores41();
