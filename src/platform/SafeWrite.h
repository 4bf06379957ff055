#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QFile;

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

// Settings and INI files, the version file, the EB11 workbook and every copy or move of a working file go
// through these; only the FTP download writes a new file of its own directly and removes it when a write
// fails. The content goes into a temporary file in the target's folder, which is flushed, synced and
// checked on disk (its size must be what was written) before it is renamed over the target and the folder
// is synced. A library's "success" is never trusted on its own: a
// full disk can swallow the last buffer of a small file without any call reporting it.
WriteResult writeFileSafely(const QString &path, const QByteArray &bytes);
// The source is never touched; the target is either the complete copy or as it was.
WriteResult copyFileSafely(const QString &source, const QString &target);

// Where a streamed output writes its bytes; every byte is written or the write fails.
class StreamOut {
public:
    explicit StreamOut(QFile &file) : m_file(file) {}
    bool write(QByteArrayView bytes);
    qint64 written() const { return m_written; }
    QString errorString() const;

private:
    QFile &m_file;
    qint64 m_written = 0;
};
// An output made piece by piece (a workbook of millions of rows) written as safely as the others: the
// target appears under its name only once it is whole. `produce` returns an error text, or nothing when
// all was handed over.
WriteResult writeFileStreamed(const QString &path, const std::function<QString(StreamOut &out)> &produce);

// A write cut short (the program killed, the power gone) leaves its temporary file behind: a hidden
// ".<target name>.<random>". Those in `folder` whose target name `ours` accepts and whose last change is
// older than `minimumAge` seconds (a write that still runs keeps changing its file) are removed; the count
// of removed files is returned. Links are left alone.
inline constexpr int kStaleTemporaryAge = 10 * 60;
int removeStaleTemporaryFiles(const QString &folder, const std::function<bool(const QString &targetName)> &ours,
                              int minimumAge = kStaleTemporaryAge);

}  // namespace norva
