#include "platform/shell/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <sys/stat.h>

namespace shell {

bool makeOwnerOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    const mode_t wanted = S_ISDIR(info.st_mode) ? 0700 : 0600;
    return (info.st_mode & 07777) == wanted || ::chmod(name.constData(), wanted) == 0;
}

bool makeOwnerOnly(QFileDevice& file)
{
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool makeOwnerOnlyFolder(const QString& path)
{
    return QDir().mkpath(path) && makeOwnerOnly(path);
}

}  // namespace shell
