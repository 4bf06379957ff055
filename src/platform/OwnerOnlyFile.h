#pragma once

#include <QByteArray>
#include <QString>

namespace norva {

// Reads a file that holds a secret, but only when no one else can read it: a regular file (after following
// links) owned by the user running this program, with no permission for its group or others. Checked on
// the opened handle, so the file cannot be swapped between the check and the read. Empty on success;
// otherwise the reason, and `content` is left as it was. On Windows the user's profile folder protects
// the file; there it only needs to be a regular file.
QString readOwnerOnlyFile(const QString &path, QByteArray *content);

}  // namespace norva
