#include "platform/RegularFile.h"

#include "platform/FolderListing.h"
#include "platform/NativePath.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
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

#ifndef Q_OS_WIN
namespace {

// Opens `path` for reading when it is a regular file: non-blocking, so that a FIFO put in the file's place
// after any earlier look opens at once instead of waiting; what was opened is then checked on the handle
// itself. Empty on success (`fd` and `status` filled in); otherwise the reason, and nothing stays open.
// `folder`: the handle of the folder a relative path lies in.
QString openRegularFd(const QString &path, int &fd, struct stat &status, int folder = AT_FDCWD)
{
    fd = ::openat(folder, toFsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return openFailure(path);
    QString reason;
    if (::fstat(fd, &status) != 0)
        reason = systemReason();
    else if (!S_ISREG(status.st_mode))
        reason = kindReason(status.st_mode);
    if (!reason.isEmpty()) {
        ::close(fd);
        fd = -1;
    }
    return reason;
}

}  // namespace
#endif

QString openRegularFile(QFile &file, const QString &path)
{
#ifdef Q_OS_WIN
    // Windows has no FIFOs a path can name in a folder; a regular file opens at once.
    if (!isRegularFile(path))
        return notRegularReason();
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
#else
    int fd = -1;
    struct stat status {};
    if (const QString reason = openRegularFd(path, fd, status); !reason.isEmpty())
        return reason;
    // Reads through QFile then wait for data as reads of any file do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
#endif
}

RegularFileReader::~RegularFileReader()
{
#ifndef Q_OS_WIN
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

QString RegularFileReader::open(const QString &path)
{
#ifdef Q_OS_WIN
    m_file = std::make_unique<QFile>();
    if (const QString reason = openRegularFile(*m_file, path); !reason.isEmpty())
        return reason;
    m_size = m_file->size();
    return {};
#else
    if (m_fd >= 0)
        ::close(m_fd);
    struct stat status {};
    if (const QString reason = openRegularFd(path, m_fd, status); !reason.isEmpty())
        return reason;
    m_size = status.st_size;
    return {};
#endif
}

QString RegularFileReader::open(const OpenFolder &folder, const QString &name)
{
#ifndef Q_OS_WIN
    if (folder.handle() >= 0) {
        if (m_fd >= 0)
            ::close(m_fd);
        struct stat status {};
        if (openRegularFd(name, m_fd, status, folder.handle()).isEmpty()) {
            m_size = status.st_size;
            return {};
        }
    }
#endif
    // A failure is told as for the whole path, a link's missing target included.
    return open(folder.filePath(name));
}

std::optional<QByteArray> RegularFileReader::readAt(qint64 offset, qint64 length) const
{
#ifdef Q_OS_WIN
    if (!m_file || !m_file->seek(offset))
        return std::nullopt;
    QByteArray bytes = m_file->read(length);
    if (bytes.isEmpty() && m_file->error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
#else
    if (m_fd < 0)
        return std::nullopt;
    // Through a buffer of known size, so that the read is one the compiler can check (a record fits in one).
    char chunk[4096];
    QByteArray bytes;
    while (bytes.size() < length) {
        const auto wanted = std::min<std::size_t>(sizeof chunk, std::size_t(length - bytes.size()));
        const ssize_t read = ::pread(m_fd, chunk, wanted, off_t(offset + bytes.size()));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        bytes.append(chunk, read);
    }
    return bytes;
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
