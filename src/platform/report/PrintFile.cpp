#include "platform/report/PrintFile.h"

#include "platform/shell/OwnerOnly.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace report {

bool prepareOutputFile(QPrinter& printer)
{
    const QString path = printer.outputFileName();
    if (path.isEmpty())
        return true;
    // The print engine truncates the file and writes into it, keeping its mode.
    if (QFileInfo::exists(path))
        return shell::makeOwnerOnly(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && shell::makeOwnerOnly(file);
}

}  // namespace report
