#pragma once

#include <QString>

namespace norva {

// Whether the desktop has a program that opens this file. On Windows and macOS the system answers when the
// file is opened; a Linux desktop's opener (xdg-open) starts whatever the answer and fails later, unseen, so
// its default for the file's type is asked first (xdg-mime). Where that cannot be asked, the opening decides.
bool hasDefaultHandler(const QString &path);

}  // namespace norva
