/*
 * Builds the paths of an account's working folders under the drive root and of its backup tree
 * under the session's backup folder, and makes backup folders and moves files into them. Each path
 * is built from the session's login ID and backup folder at the time of the call.
 */
#include "cmsfiles/CmsFolders.h"

#include "config/SessionState.h"
#include "platform/NativePath.h"
#include "platform/PlainName.h"
#include "platform/PlatformPaths.h"
#include "platform/SafeMove.h"

#include <QFileInfo>

namespace norva {

// Only a reference to the session is kept, so the session must outlive this object.
CmsFolders::CmsFolders(QString driveRoot, const SessionState &session)
    : m_driveRoot(withTrailingSlash(driveRoot)), m_session(session)
{
}

QString CmsFolders::accountFolder() const
{
    // The constructor's trailing slash makes this join work: drive root "C:/" and login "abc" give
    // "C:/fenwacms/abc".
    return m_driveRoot + QStringLiteral("fenwacms/") + m_session.LoginId;
}

QString CmsFolders::WorkingFolder(CmsFileType type) const
{
    return accountFolder() + u'/' + typePrefix(type);
}

QString CmsFolders::workingFile(CmsFileType type, const QString &date) const
{
    // For date "20240315", monthDay gives "0315", which cmsFileName combines with the type.
    return WorkingFolder(type) + u'/' + cmsFileName(type, monthDay(date));
}

QString CmsFolders::backupFolder(CmsFileType type) const
{
    // BackupFolder is a user setting that may lack a slash, so one is added here.
    return withTrailingSlash(m_session.BackupFolder) + m_session.LoginId + u'/' + typePrefix(type);
}

QString CmsFolders::BackupYearFolder(CmsFileType type, const QString &date) const
{
    // For "20240315" this gives the year folder "2024".
    return backupFolder(type) + u'/' + date.left(4);
}

QString CmsFolders::expiredEb11Folder() const
{
    return backupFolder(CmsFileType::EB11) + QStringLiteral("/ExpiredEB11");
}

QString CmsFolders::removedFilesFolder(CmsFileType type) const
{
    return backupFolder(type) + QStringLiteral("/Removed");
}

QString CmsFolders::makeBackupFolder(const QString &folder) const
{
    if (!isPlainName(m_session.LoginId))
        return notPlainNameMessage(QStringLiteral("로그인 ID"), m_session.LoginId);
    // isDir is also false when the path exists but is a file.
    if (m_session.BackupFolder.isEmpty() || !QFileInfo(m_session.BackupFolder).isDir())
        return pathFailure(m_session.BackupFolder, QStringLiteral("백업폴더가 없습니다. 백업폴더의 드라이브나 네트워크 폴더가 "
                                                                   "연결되어 있는지 확인하거나, 프로그램 설정에서 CMS파일 "
                                                                   "백업폴더를 다시 지정해 주십시오."));
    return makeFolders(folder);
}

QString CmsFolders::moveIntoBackup(const QString &source, const QString &target,
                                   const std::function<void()> &betweenCopyAndRemove) const
{
    // The target's folder is made first, so if that fails the source is never touched.
    if (QString error = makeBackupFolder(QFileInfo(target).path()); !error.isEmpty())
        return error;
    return moveFileSafely(source, target, betweenCopyAndRemove).error;
}

}  // namespace norva
