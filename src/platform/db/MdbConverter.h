#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

// Whether the file begins as a database of the old engine (Jet 3, Jet 4 or ACE).
bool isOldEngineFile(const QString& path);

// What a conversion wrote.
struct MdbConversion {
    int tables = 0;
    qint64 rows = 0;
    // The keys and indexes the file holds but whose columns cannot be read (a column the
    // table's definition no longer has), not made: one line each, "la clave principal «PrimaryKey» de la
    // tabla «T»", "el índice único «I» de la tabla «T»" or "el índice «I» de la tabla «T»".
    QStringList lostIndexes;
};

// Converts a database of the old engine, read only and whole, into the new database file
// `target` (which must not exist) protected by `password`: every user table with its columns
// declared with the layer's type words (TEXT(n), MEMO, BYTE, SHORT, LONG, COUNTER, SINGLE,
// DOUBLE, CURRENCY, DATETIME, BIT, LONGBINARY, GUID), its rows in the file's order, its primary
// key and indexes (an index whose name is taken, by a table too, named after its table), and
// the properties VantoraVersion, TipoExportacion and PeriodoExportacion.
// Texts come from Windows-1252 (Jet 3) or UCS-2 (Jet 4, ACE); Yes/No (-1 in the old engine)
// is stored as the layer's 1 and 0;
// dates as ISO text ("YYYY-MM-DD", with " HH:MM:SS" when they carry a time); a replication ID
// as its text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; a Decimal as its exact decimal text in
// a TEXT column.
//
// Refuses with OutsideFileError: NotFound, NotADatabase (not a file of the old engine),
// Damaged (unreadable, or larger than `maxBytes` when that is above 0), Unconvertible (a
// value, named by table, column and row; a calculated field, named by table and column). A refused conversion leaves no `target` behind.
MdbConversion convertMdb(const QString& source, const QString& target, const QString& password,
                         qint64 maxBytes = 0);

// The texts a conversion stores for two of the old engine's types: a replication ID (16
// bytes) as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", a Decimal (17 bytes) as its exact
// decimal ("-0.050" for scale 3).
QString guidText(const unsigned char* bytes);
QString decimalText(const unsigned char* bytes, int scale);

// What reads a file of the old engine into the new one once convertMdb has checked it. Tests
// put a fixture of theirs in place of the library's reader; an empty one puts that back.
// Returns the reader that was in place.
using MdbReader = std::function<MdbConversion(const QString& source, const QString& target, const QString& password)>;
MdbReader replaceMdbReader(MdbReader reader);

}  // namespace db
