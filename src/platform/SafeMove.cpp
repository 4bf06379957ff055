/*
 * Makes folder chains and moves a file by a full copy followed by removal of the source.
 * moveFileSafely stamps the source, copies it with copyFileSafely and runs the caller's hook. It
 * then removes the source only when a second stamp matches the first; otherwise the source stays
 * and, unless the source has vanished, a target that the move created is deleted.
 */
#include "platform/SafeMove.h"

#include "platform/NativePath.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace norva {

QString makeFolders(const QString &folder)
{
    std::error_code error;
    const std::filesystem::path path = toFsPath(folder);
    std::filesystem::create_directories(path, error);
    // Success is judged by what stands there afterwards: a folder already present counts as made,
    // and a file of that name does not.
    if (std::filesystem::is_directory(path))
        return {};
    return pathFailure(folder, QStringLiteral("폴더를 만들 수 없습니다. 폴더의 위치와 쓰기 권한, 디스크를 확인해 주십시오. (") +
                                   (error ? systemReason(error) : QStringLiteral("같은 이름의 파일이 있습니다")) + u')');
}

WriteResult moveFileSafely(const QString &source, const QString &target,
                           const std::function<void()> &betweenCopyAndRemove)
{
    const std::optional<FileStamp> before = regularFileStamp(source);
    if (!before)
        return {pathFailure(source, notRegularReason())};
    // This is checked before the copy, because the copy creates the target.
    const bool targetWasThere = QFileInfo::exists(target);
    if (WriteResult copied = copyFileSafely(source, target); !copied)
        return copied;
    if (betweenCopyAndRemove)
        betweenCopyAndRemove();
    if (const std::optional<FileStamp> after = regularFileStamp(source); after != before) {
        // Gone meanwhile: the copy is all that is left of it, so it stays.
        if (!after && !QFileInfo(source).exists() && !QFileInfo(source).isSymLink())
            return {};
        // A target that existed before was already replaced by the copy, and it stays.
        if (!targetWasThere)
            QFile::remove(target);
        return {pathFailure(source, changedWhileCopiedReason())};
    }
    QFile file(source);
    if (!file.remove())
        return {pathFailure(source, file.errorString())};
    return {};
}

}  // namespace norva
