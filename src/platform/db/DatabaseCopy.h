#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace db {

// Work on the file of an open database through its own connection. On Linux, closing any
// other descriptor of the file would drop every lock the process holds on it, and the
// exclusive opening would be lost: while a Database is open, its file is reached only here.

// The file's stamp (as Database::fileStamp gives it for a closed file), the change counter
// read through the connection.
QString openFileStamp(Database& db);
// Copies the database as it is now into a new file `path`, owner-only and written to disk;
// 3043 (and no file left) when any write, sync or close fails or the copy comes out short.
// Not inside a transaction.
void copyDatabaseTo(Database& db, const QString& path);
// Writes the open database compacted (every table and index written anew from the tables'
// rows) into a new file `path`, owner-only and written to disk, and answers what the engine's
// quick check finds in that file (empty when sound); no file is left when the writing fails.
// Not inside a transaction.
QStringList compactDatabaseTo(Database& db, const QString& path);
// The problems the engine's quick check finds in the database file `path`, which is not an
// open database's; empty when sound.
QStringList checkDatabaseFile(const QString& path);
// Replaces every page of the open database with those of the database file `path`, in one
// transaction of its connection. Not inside a transaction.
void copyDatabaseFrom(Database& db, const QString& path);

}  // namespace db
