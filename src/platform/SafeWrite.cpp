#include "platform/SafeWrite.h"

#include "platform/NativePath.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <functional>
#include <system_error>

#include <fcntl.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace norva {
namespace {

constexpr qint64 kChunk = qint64(1) << 20;

// Pushes the file's data from the system's cache to the disk; a full or failing disk shows here at the
// latest.
bool syncFile(QFile &file)
{
#ifdef Q_OS_WIN
    // QFile keeps a native handle there and hands out no descriptor; a second one flushes the same file.
    const int fd = _wopen(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(file.fileName()).utf16()),
                          _O_RDWR | _O_BINARY);
    if (fd < 0)
        return false;
    const bool synced = _commit(fd) == 0;
    _close(fd);
    return synced;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Makes the rename itself durable. Windows has no folder handle to sync; its rename is journaled.
void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    const int fd = ::open(toFsPath(folder).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Writes every byte. A short write is followed by another, so that a full disk answers with its own
// reason: a write that stored only part of its bytes reports a count and no error.
bool writeAll(QFile &out, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Writes what `produce` hands over into a temporary file beside `target`, then replaces the target with it.
// `produce` returns the bytes written or an error text.
using Producer = std::function<WriteResult(QFile &out, qint64 &written)>;

WriteResult replaceSafely(const QString &target, const Producer &produce)
{
    const QFileInfo info(target);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open())
        return {pathFailure(target, temp.errorString())};
    temp.setPermissions(info.exists() ? info.permissions()
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    qint64 written = 0;
    if (WriteResult produced = produce(temp, written); !produced)
        return produced;
    if (!temp.flush())
        return {pathFailure(target, temp.errorString())};
    if (!syncFile(temp))
        return {pathFailure(target, systemReason())};
    // What is on disk now is what counts, whatever the calls above reported.
    if (const qint64 onDisk = QFileInfo(temp.fileName()).size(); onDisk != written)
        return {pathFailure(target, QStringLiteral("%1 of %2 bytes written").arg(onDisk).arg(written))};
    temp.close();

    std::error_code error;
    std::filesystem::rename(toFsPath(temp.fileName()), toFsPath(target), error);
    if (error)
        return {pathFailure(target, systemReason(error))};
    temp.setAutoRemove(false);
    syncFolder(info.absolutePath());
    return {};
}

}  // namespace

WriteResult writeFileSafely(const QString &path, const QByteArray &bytes)
{
    return replaceSafely(path, [&](QFile &out, qint64 &written) -> WriteResult {
        if (!writeAll(out, bytes.constData(), bytes.size()))
            return {pathFailure(path, out.errorString())};
        written = bytes.size();
        return {};
    });
}

WriteResult copyFileSafely(const QString &source, const QString &target)
{
    // Only a regular file is copied, and opening never waits: a FIFO would wait for a writer forever.
    QFile in;
    if (const QString error = openRegularFile(in, source); !error.isEmpty())
        return {pathFailure(source, error)};
    return replaceSafely(target, [&](QFile &out, qint64 &written) -> WriteResult {
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(kChunk);
            if (chunk.isEmpty()) {
                if (in.error() != QFile::NoError)
                    return {pathFailure(source, in.errorString())};
                break;  // the source became shorter while it was read: the size check below says so
            }
            if (!writeAll(out, chunk.constData(), chunk.size()))
                return {pathFailure(target, out.errorString())};
            written += chunk.size();
        }
        if (written != in.size())
            return {pathFailure(source, QStringLiteral("changed while it was copied"))};
        return {};
    });
}

}  // namespace norva
