#pragma once

#include "platform/SafeWrite.h"

#include <QString>

#include <functional>

namespace norva {

// Makes the folder and every missing level above it (new folders as the umask allows). Empty when the
// folder is there afterwards; otherwise the folder, what to check and the system's reason.
QString makeFolders(const QString &folder);

// Moves a file by a complete copy (copyFileSafely, which replaces the target) and then deletes the source,
// but only when the source is still the file that was copied: same size and same time of last change as
// when the copy began. `betweenCopyAndRemove` runs after the copy (the window may handle its events).
// On failure the error says why, the source stays, and a target that was not there before the move is
// removed again, so a later move starts afresh instead of finding an outdated copy.
WriteResult moveFileSafely(const QString &source, const QString &target,
                           const std::function<void()> &betweenCopyAndRemove = {});

}  // namespace norva
