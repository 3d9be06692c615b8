#pragma once

#include <QString>

class QFileDevice;

namespace shell {

// Files that hold school data are readable and writable by their owner only (0600), and
// their folders usable by their owner only (0700), whatever the umask. Each answers false
// when the mode could not be set (a file of another owner stays as it is).

// A file or folder that exists.
bool makeOwnerOnly(const QString& path);
// A file opened for writing (QFile, QSaveFile or QTemporaryFile before anything is written).
bool makeOwnerOnly(QFileDevice& file);
// Creates the folder (and its missing parents) when needed and makes it owner-only.
bool makeOwnerOnlyFolder(const QString& path);
// Copies a file into a new owner-only file `to`, which must not exist yet; the kernel copies
// the bytes. False, and nothing left at `to`, when the copy could not be made whole.
bool copyOwnerOnly(const QString& from, const QString& to);

}  // namespace shell
