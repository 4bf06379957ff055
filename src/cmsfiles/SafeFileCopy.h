#pragma once

#include <QString>

namespace norva {

// Copies `source` to `target` through a temporary file in the target's folder that is flushed and then
// renamed over the target, so the target is either the complete copy or as it was. False when the source
// cannot be read or the copy cannot be written (no rights, disk full, the folder missing); the source is
// never touched.
bool copyFileSafely(const QString &source, const QString &target);

}  // namespace norva
