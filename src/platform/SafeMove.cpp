#include "platform/SafeMove.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace norva {
namespace {

QString failure(const QString &path, const QString &reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

}  // namespace

QString makeFolders(const QString &folder)
{
    std::error_code error;
#ifdef Q_OS_WIN
    const std::filesystem::path path(folder.toStdWString());
#else
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
#endif
    std::filesystem::create_directories(path, error);
    if (std::filesystem::is_directory(path))
        return {};
    return failure(folder, error ? QString::fromLocal8Bit(error.message()) : QStringLiteral("폴더가 아닙니다"));
}

WriteResult moveFileSafely(const QString &source, const QString &target,
                           const std::function<void()> &betweenCopyAndRemove)
{
    const std::optional<FileStamp> before = regularFileStamp(source);
    if (!before)
        return {failure(source, QStringLiteral("일반 파일이 아닙니다"))};
    const bool targetWasThere = QFileInfo::exists(target);
    if (WriteResult copied = copyFileSafely(source, target); !copied)
        return copied;
    if (betweenCopyAndRemove)
        betweenCopyAndRemove();
    if (const std::optional<FileStamp> after = regularFileStamp(source); after != before) {
        // Gone meanwhile: the copy is all that is left of it, so it stays.
        if (!after && !QFileInfo(source).exists() && !QFileInfo(source).isSymLink())
            return {};
        if (!targetWasThere)
            QFile::remove(target);
        return {failure(source, QStringLiteral("복사하는 동안 파일이 바뀌었습니다"))};
    }
    QFile file(source);
    if (!file.remove())
        return {failure(source, file.errorString())};
    return {};
}

}  // namespace norva
