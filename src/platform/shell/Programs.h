#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// Folders where the system installs the desktop's programs (editors, office suites),
// those that exist, without repeats.
QStringList systemProgramFolders();

// Folders of the desktop's application entries (".desktop" files), the user's first.
QStringList applicationEntryFolders();

// Full path of an installed program, "" when there is none: found in PATH, then in the
// system's program folders, then as the command of a desktop application entry (programs
// installed outside PATH register themselves that way).
QString findProgram(const QString& name, const QStringList& entryFolders = applicationEntryFolders());

}  // namespace shell
