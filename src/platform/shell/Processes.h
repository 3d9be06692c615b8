#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// Runs the program with its arguments (no shell in between) and waits for it to end while
// the windows go on answering events. Answers its exit code, or -1 when it could not start
// or did not end normally.
int runAndWait(const QString& program, const QStringList& arguments);

// A program started for the user, such as an editor showing a file. It goes on running
// when this object is destroyed; end() asks it to close, as closing its window would.
class LaunchedProgram {
public:
    // False when the program could not be started.
    bool start(const QString& program, const QStringList& arguments);
    bool isRunning() const;
    // Asks the program to end (SIGTERM), so it may still save or ask its user; nothing
    // when it is not running.
    void end();
    qint64 processId() const { return pid_; }

private:
    qint64 pid_ = 0;
};

}  // namespace shell
