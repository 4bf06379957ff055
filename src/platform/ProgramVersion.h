#pragma once

#include <QString>

namespace norva {

// What `--version` prints for a program of this project: its name, the project and the release, as
// "norvacms (NorvaFileManager) 1.0", with a line break.
QString versionText(const QString &program);

}  // namespace norva
