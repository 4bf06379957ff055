#include "platform/SafeWrite.h"

#include "platform/NativePath.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>
#include <functional>
#include <optional>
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

// ".<target name>.<a random 32-bit number in base 36>": hidden, and known again when it is left behind.
QString temporaryName(const QString &targetName, quint32 random)
{
    return u'.' + targetName + u'.' + QString::number(random, 36);
}

// The target name a temporary file was made for; empty when `name` is no such file's name.
QString targetOfTemporary(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.[0-9a-z]{1,7}$"));
    return pattern.match(name).captured(1);
}

// A new file beside the target under a name of its own, made as any new file is made (the umask applies);
// removed again unless it is kept.
class TempBeside {
public:
    explicit TempBeside(const QFileInfo &target) : m_target(target) {}
    ~TempBeside()
    {
        if (!m_file.fileName().isEmpty()) {
            m_file.close();
            if (!m_kept)
                QFile::remove(m_file.fileName());
        }
    }
    TempBeside(const TempBeside &) = delete;
    TempBeside &operator=(const TempBeside &) = delete;

    // Empty on success; otherwise the system's reason.
    QString create()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = m_target.absolutePath() + u'/' + temporaryName(m_target.fileName(),
                                                                                 QRandomGenerator::global()->generate());
            m_file.setFileName(name);
            if (m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly))
                return {};
            if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
                break;
        }
        QString reason = m_file.errorString();
        m_file.setFileName(QString());
        return reason;
    }
    QFile &file() { return m_file; }
    void keep() { m_kept = true; }

private:
    QFileInfo m_target;
    QFile m_file;
    bool m_kept = false;
};

// Writes what `produce` hands over into a temporary file beside `target`, then replaces the target with it.
// `produce` returns the bytes written or an error text. The new file gets `permissions`, or else those of
// the target it replaces, or else those every new file gets.
using Producer = std::function<WriteResult(QFile &out, qint64 &written)>;

WriteResult replaceSafely(const QString &target, const Producer &produce,
                          std::optional<std::filesystem::perms> permissions = std::nullopt)
{
    const QFileInfo info(target);
    std::error_code error;
    if (!permissions && info.exists()) {
        if (const auto status = std::filesystem::status(toFsPath(target), error); !error)
            permissions = status.permissions();
    }
    TempBeside temp(info);
    if (const QString reason = temp.create(); !reason.isEmpty())
        return {pathFailure(target, reason)};
    if (permissions) {
        const std::filesystem::perms bits = *permissions & std::filesystem::perms::all;
        std::filesystem::permissions(toFsPath(temp.file().fileName()), bits, error);
        if (error)
            return {pathFailure(target, systemReason(error))};
    }

    qint64 written = 0;
    if (WriteResult produced = produce(temp.file(), written); !produced)
        return produced;
    if (!temp.file().flush())
        return {pathFailure(target, temp.file().errorString())};
    if (!syncFile(temp.file()))
        return {pathFailure(target, systemReason())};
    // What is on disk now is what counts, whatever the calls above reported.
    if (const qint64 onDisk = QFileInfo(temp.file().fileName()).size(); onDisk != written)
        return {pathFailure(target, QStringLiteral("디스크에 %1바이트 중 %2바이트만 기록되었습니다. 디스크의 남은 공간을 "
                                                   "확인한 뒤 다시 시도해 주십시오.")
                                        .arg(written)
                                        .arg(onDisk))};
    temp.file().close();

    std::filesystem::rename(toFsPath(temp.file().fileName()), toFsPath(target), error);
    if (error)
        return {pathFailure(target, systemReason(error))};
    temp.keep();
    syncFolder(info.absolutePath());
    return {};
}

}  // namespace

bool StreamOut::write(QByteArrayView bytes)
{
    if (!writeAll(m_file, bytes.data(), bytes.size()))
        return false;
    m_written += bytes.size();
    return true;
}

QString StreamOut::errorString() const
{
    return m_file.errorString();
}

WriteResult writeFileStreamed(const QString &path, const std::function<QString(StreamOut &out)> &produce)
{
    return replaceSafely(path, [&](QFile &file, qint64 &written) -> WriteResult {
        StreamOut out(file);
        const QString error = produce(out);
        written = out.written();
        return {error.isEmpty() ? QString() : pathFailure(path, error)};
    });
}

int removeStaleTemporaryFiles(const QString &folder, const std::function<bool(const QString &targetName)> &ours,
                              int minimumAge)
{
    const QDir dir(folder);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minimumAge);
    int removed = 0;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QString target = targetOfTemporary(entry.fileName());
        if (!target.isEmpty() && ours(target) && entry.lastModified() < before &&
            QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

QString changedWhileCopiedReason()
{
    return QStringLiteral("복사하는 동안 파일이 바뀌었습니다. 파일을 쓰고 있는 프로그램이 끝난 뒤 다시 시도해 주십시오.");
}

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
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(toFsPath(source), error);
    if (error)
        return {pathFailure(source, systemReason(error))};
    const std::filesystem::perms sourcePermissions = status.permissions();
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
            return {pathFailure(source, changedWhileCopiedReason())};
        return {};
    }, sourcePermissions);
}

}  // namespace norva
