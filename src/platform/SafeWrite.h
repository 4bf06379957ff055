#pragma once

#include <QByteArray>
#include <QString>

namespace norva {

// What became of a safe write: an empty error means the new content is on disk in full. Otherwise the old
// file (if any) is untouched and the error says why, with the system's own reason.
struct WriteResult {
    QString error;

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Why a copy was given up: the source changed while it was read.
QString changedWhileCopiedReason();

// Settings and INI files, the version file and every copy or move of a working file go through these two;
// only the streamed outputs (the FTP download, the EB11 workbook export) write a new file of their own
// directly and remove it when a write fails. The content goes into a temporary file in the target's
// folder, which is flushed, synced and checked on disk (its size must be what was written) before it is
// renamed over the target and the folder is synced. A library's "success" is never trusted on its own: a
// full disk can swallow the last buffer of a small file without any call reporting it.
WriteResult writeFileSafely(const QString &path, const QByteArray &bytes);
// The source is never touched; the target is either the complete copy or as it was.
WriteResult copyFileSafely(const QString &source, const QString &target);

}  // namespace norva
