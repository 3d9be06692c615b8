#include "platform/shell/Processes.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

namespace shell {

int runAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    // finished() is delivered by the loop, so it cannot be missed between here and exec().
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::AllEvents);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

bool LaunchedProgram::start(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) {
        pid_ = 0;
        return false;
    }
    pid_ = pid;
    return true;
}

bool LaunchedProgram::isRunning() const
{
    if (pid_ <= 0 || ::kill(pid_t(pid_), 0) != 0)
        return false;
    // An ended program whose parent has not collected it yet is no longer running.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName < 0 || afterName + 2 >= line.size() || line.at(afterName + 2) != 'Z';
}

void LaunchedProgram::end()
{
    if (isRunning())
        ::kill(pid_t(pid_), SIGTERM);
}

}  // namespace shell
