#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>

// ZIP archives of one file: the exchange files' container. An archive to extract is outside input:
// it is checked from its central directory before anything is written, and its entry's name is
// only checked, never used as a path.
namespace archive {

// A refused or failed archive operation; message() is the Spanish text for the user, title() the
// box's title ("Compresión" or "Descompresión").
class ArchiveError : public std::runtime_error {
public:
    ArchiveError(const QString& title, const QString& message)
        : std::runtime_error(message.toStdString()), title_(title), message_(message) {}
    QString title() const { return title_; }
    QString message() const { return message_; }

private:
    QString title_;
    QString message_;
};

inline const QString kCompressionTitle = QStringLiteral("Compresión");
inline const QString kExtractionTitle = QStringLiteral("Descompresión");

struct EntryInfo {
    QString name;
    qint64 size = 0;
};

constexpr qint64 kMaxEntrySize = 256LL * 1024 * 1024;

// Writes zipPath holding one entry (entryName, a bare name) with sourceFile's bytes, deflated.
// Written beside zipPath under a temporary name and renamed over it only when complete: on failure
// zipPath is as it was (an older file included) and no temporary file is left. Throws ArchiveError.
void compressFile(const QString& sourceFile, const QString& zipPath, const QString& entryName);

// Reads the central directory and checks it without writing anything: exactly one entry, a bare
// file name (no folder, absolute path, "..", backslash or control character), a plain file (no
// link), not encrypted, stored or deflate, declared size within maxSize. Returns the one entry.
EntryInfo inspectSingleEntry(const QString& zipPath, qint64 maxSize = kMaxEntrySize);

// Checks as inspectSingleEntry, then writes the entry's bytes to targetFile (a path the caller
// chose; the entry's name is never used as a path), counting bytes (stops past the declared size)
// and checking the CRC. The bytes go to a temporary file beside targetFile, renamed over it only
// when complete: on failure targetFile is as it was (absent when the caller chose a new path).
// Returns the entry.
EntryInfo extractSingleEntry(const QString& zipPath, const QString& targetFile, qint64 maxSize = kMaxEntrySize);

}  // namespace archive
