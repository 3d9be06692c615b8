#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// Runs the program with its arguments (no shell in between) and waits for it to end while
// the windows go on answering events. Answers its exit code, or -1 when it could not start
// or did not end normally.
int runAndWait(const QString& program, const QStringList& arguments);

// Starts a program for the user, such as an editor showing a file, and lets it run on its
// own: it belongs to the user from then on and this program never ends it. False when it
// could not be started.
bool startProgram(const QString& program, const QStringList& arguments);

}  // namespace shell
