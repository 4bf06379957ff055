#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QFile;

namespace norva {

class OpenFolder;

// Working folders may hold anything a user or another program puts there: links, FIFOs, devices. Only
// a regular file (after following links) is ever read, and looking at a file never waits: opening a
// FIFO for reading would wait for a writer forever.

// The reason given for a path that is there but is no regular file.
QString notRegularReason();

// True when `path` is, after following links, a regular file.
bool isRegularFile(const QString &path);

// Opens `file` on `path` for reading when it is a regular file (after following links), without waiting
// on anything else. Empty on success; otherwise the reason, and `file` stays closed.
QString openRegularFile(QFile &file, const QString &path);

// A regular file opened for reading as openRegularFile opens it, read by position: reading a file's ends
// then costs one call each, with no buffering, seeking or reading of what lies between them.
class RegularFileReader {
public:
    RegularFileReader() = default;
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader &) = delete;
    RegularFileReader &operator=(const RegularFileReader &) = delete;

    // Empty on success; otherwise the reason, as openRegularFile gives it.
    QString open(const QString &path);
    // The same for the file `name` of an open folder.
    QString open(const OpenFolder &folder, const QString &name);
    // The size when it was opened.
    qint64 size() const { return m_size; }
    // Up to `length` bytes from `offset` (fewer at the end); nothing when the read fails.
    std::optional<QByteArray> readAt(qint64 offset, qint64 length) const;

private:
#ifdef Q_OS_WIN
    std::unique_ptr<QFile> m_file;
#else
    int m_fd = -1;
#endif
    qint64 m_size = 0;
};

// What a regular file is at one moment: which file it is (device and inode) and its size, time of last
// change and time of last status change, to the system's full precision. A file whose stamp is unchanged is
// taken to be the same file: another file renamed into its place with the same size and modification time
// (as `cp -p`, `rsync -t` or an unpacked archive deliver) still differs in its identity and change time.
struct FileStamp {
    qint64 size = 0;
    qint64 modified = 0;  // the system's own clock ticks
    quint64 device = 0;   // 0 where the system gives no identity (Windows)
    quint64 inode = 0;
    qint64 changed = 0;   // status change, nanoseconds; 0 where the system keeps none

    bool operator==(const FileStamp &) const = default;
};

// The stamp of a regular file (after following links); nothing for anything else or a missing file.
std::optional<FileStamp> regularFileStamp(const QString &path);

// True when both paths are regular files (after following links) that hold the same bytes; false for
// anything else, also when one of them cannot be read.
bool haveSameContent(const QString &first, const QString &second);

}  // namespace norva
