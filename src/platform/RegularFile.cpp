#include "platform/RegularFile.h"

#include "platform/NativePath.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace norva {

QString notRegularReason()
{
    return QStringLiteral("일반 파일이 아닙니다");
}

bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

QString openRegularFile(QFile &file, const QString &path)
{
#ifdef Q_OS_WIN
    // Windows has no FIFOs a path can name in a folder; a regular file opens at once.
    if (!isRegularFile(path))
        return notRegularReason();
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
#else
    // Non-blocking, so that a FIFO put in the file's place after any earlier look opens at once instead of
    // waiting; what was opened is then checked on the handle itself.
    const int fd = ::open(toFsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemReason();
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return notRegularReason();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
#endif
}

std::optional<FileStamp> regularFileStamp(const QString &path)
{
    std::error_code error;
    const std::filesystem::path fsp = toFsPath(path);
    if (!std::filesystem::is_regular_file(fsp, error))
        return std::nullopt;
    const auto size = std::filesystem::file_size(fsp, error);
    if (error)
        return std::nullopt;
    const auto modified = std::filesystem::last_write_time(fsp, error);
    if (error)
        return std::nullopt;
    return FileStamp{static_cast<qint64>(size), static_cast<qint64>(modified.time_since_epoch().count())};
}

bool haveSameContent(const QString &first, const QString &second)
{
    QFile a;
    QFile b;
    if (!openRegularFile(a, first).isEmpty() || !openRegularFile(b, second).isEmpty() || a.size() != b.size())
        return false;
    constexpr qint64 kChunk = qint64(1) << 20;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(kChunk);
        if (chunk.isEmpty() || chunk != b.read(chunk.size()))
            return false;
    }
    return b.atEnd();
}

}  // namespace norva
