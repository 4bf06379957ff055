#pragma once

#include <QString>

namespace norva {

// What `--version` prints for a program of this project: its name, the project and the release, as
// "norvacms (NorvaFileManager) 1.0", with a line break.
QString versionText(const QString &program);

// Prints versionText on standard output. Returns the exit status: 0, or 1 with the system's reason on
// standard error when the output cannot be written (a full disk, a closed pipe).
int printVersion(const QString &program);

}  // namespace norva
