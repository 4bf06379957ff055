#include "platform/RegularFile.h"

#include "platform/NativePath.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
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

#ifndef Q_OS_WIN
namespace {

// What the path is, when it is no regular file: each kind says what the user found there.
QString kindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    if (S_ISFIFO(mode))
        return QStringLiteral("이름 있는 파이프(FIFO)이므로 읽지 않습니다");
    return notRegularReason();
}

// Why a path could not be opened: the system's reason, and for a link whose target is gone, the target.
QString openFailure(const QString &path)
{
    const int error = errno;
    std::error_code ignored;
    const std::filesystem::path fsp = toFsPath(path);
    if (error == ENOENT && std::filesystem::is_symlink(fsp, ignored)) {
        const std::filesystem::path target = std::filesystem::read_symlink(fsp, ignored);
        return QStringLiteral("링크가 가리키는 파일이 없습니다: ") + QString::fromLocal8Bit(target.string());
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace
#endif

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
        return openFailure(path);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const QString reason = systemReason();
        ::close(fd);
        return reason;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return kindReason(status.st_mode);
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
#ifdef Q_OS_WIN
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
#else
    struct stat status {};
    if (::stat(toFsPath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const auto nanoseconds = [](const timespec &time) { return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec; };
    return FileStamp{qint64(status.st_size), nanoseconds(status.st_mtim), quint64(status.st_dev),
                     quint64(status.st_ino), nanoseconds(status.st_ctim)};
#endif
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
