/*
 * Finds installed programs by name. findProgram() goes from cheap to costly: PATH, then the system
 * folders, then the text of the .desktop files, stopping at the first hit. Each step accepts only
 * a file that can be executed, and an empty string means nothing was found.
 */
#include "platform/shell/Programs.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace shell {

namespace {

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The program of an entry's "Exec=" value: its first word, which may be quoted.
QString commandProgram(QStringView exec)
{
    exec = exec.trimmed();
    QString program;
    if (exec.startsWith(u'"')) {
        for (qsizetype i = 1; i < exec.size(); ++i) {
            const QChar c = exec[i];
            if (c == u'"')
                break;
            // A backslash makes the next character literal, so an escaped quote does not end the
            // program's name.
            if (c == u'\\' && i + 1 < exec.size())
                program += exec[++i];
            else
                program += c;
        }
        return program;
    }
    // Unquoted, the first space ends the program: "/opt/app/run %U" gives "/opt/app/run".
    const qsizetype end = exec.indexOf(u' ');
    return (end < 0 ? exec : exec.left(end)).toString();
}

// The program of the first entry under `folder` whose command runs a program called `name`
// from an absolute path.
QString findInEntries(const QString& folder, const QString& name)
{
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;  // an unreadable entry is somebody else's; the search goes on
        QTextStream in(&file);
        // Section headers are not tracked, so the Exec= lines of an entry's extra actions are
        // tried too.
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.startsWith(QLatin1String("Exec=")))
                continue;
            const QString program = commandProgram(QStringView(line).mid(5));
            // A bare command is passed over, since PATH has already been searched for the name.
            // The file name must match exactly, case included.
            if (QFileInfo(program).isAbsolute() && QFileInfo(program).fileName() == name
                && isExecutableFile(program))
                return program;
        }
    }
    return QString();
}

}  // namespace

QStringList systemProgramFolders()
{
    QStringList folders;
    QStringList seen;
    for (const char* folder : {"/usr/local/bin", "/usr/bin", "/bin", "/snap/bin"}) {
        const QFileInfo info(QString::fromLatin1(folder));
        if (!info.isDir())
            continue;
        // "/bin" is often "/usr/bin" under another name.
        const QString canonical = info.canonicalFilePath();
        // Compared by the path with links resolved but listed under the plain one: where "/bin"
        // links to "/usr/bin", only "/usr/bin" is kept.
        if (seen.contains(canonical))
            continue;
        seen << canonical;
        folders << info.filePath();
    }
    return folders;
}

QStringList applicationEntryFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString findProgram(const QString& name, const QStringList& entryFolders)
{
    if (name.isEmpty())
        return QString();
    // An absolute path is checked as it stands and never searched for elsewhere.
    if (QFileInfo(name).isAbsolute())
        return isExecutableFile(name) ? name : QString();
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, systemProgramFolders());
    // Reads entry files, so it runs last; an empty folder list skips it.
    for (qsizetype i = 0; found.isEmpty() && i < entryFolders.size(); ++i)
        found = findInEntries(entryFolders[i], name);
    return found;
}

}  // namespace shell
