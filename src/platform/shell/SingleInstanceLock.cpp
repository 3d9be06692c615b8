/*
 * Derives one lock file path from the program's name and folder, and wraps a QLockFile on it that
 * tryLock() takes and unlock() gives up.
 */
#include "platform/shell/SingleInstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

SingleInstanceLock::SingleInstanceLock(const QString& programName, const QString& programFolder)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QByteArray folder = QFileInfo(programFolder).absoluteFilePath().toUtf8();
    // A path's slashes cannot stand in a file name, so 12 hex digits of its hash do.
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12));
    path_ = QDir(base).filePath(programName + '-' + tag + ".lock");
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale
}

bool SingleInstanceLock::tryLock()
{
    // With a zero timeout a held lock answers false at once.
    return lock_->tryLock(0);
}

void SingleInstanceLock::unlock()
{
    lock_->unlock();
}

}  // namespace shell
