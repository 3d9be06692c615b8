/*
 * Looks up a folder's entry by name, ignoring case only when the exact spelling is absent.
 */
#include "platform/shell/Paths.h"

#include <QDir>

namespace shell {

QString resolveCaseInsensitive(const QString& folder, const QString& name)
{
    QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    // Nothing matched, so this path names no entry listed in the folder.
    return dir.filePath(name);
}

}  // namespace shell
