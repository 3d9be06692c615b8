/*
 * Runs programs either attached, with a local event loop that keeps the windows alive until the
 * program ends, or detached.
 */
#include "platform/shell/Processes.h"

#include <QEventLoop>
#include <QProcess>

namespace shell {

int runAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A crash also emits finished(); a program that failed to start does not, so that error has to
    // end the loop itself.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(program, arguments);
    // No time limit; a failed start returns here, before the loop is entered.
    if (!process.waitForStarted(-1))
        return -1;
    // finished() is delivered by the loop, so it cannot be missed between here and exec().
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::AllEvents);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    qint64 pid = 0;
    return QProcess::startDetached(program, arguments, QString(), &pid) && pid > 0;
}

}  // namespace shell
