#include "cmsfiles/WorkingFileArchive.h"

#include "cmsfiles/CmsFolders.h"
#include "platform/AppControl.h"
#include "platform/NativePath.h"
#include "platform/NumberedName.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/SafeMove.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norva {
namespace {

QString moveFailedMessage(const QString &fileName, const QString &folder, const QString &reason)
{
    return fileName + QStringLiteral(" 파일을 백업폴더로 옮기지 못했습니다.\n") + QDir::toNativeSeparators(folder) +
           u'\n' + reason +
           QStringLiteral("\n작업폴더의 파일은 그대로 남아 있습니다. 백업폴더의 디스크 공간과 쓰기 권한을 확인해 주십시오. "
                          "목록을 다시 조회하면 다시 옮깁니다.");
}

bool isThere(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

}  // namespace

WorkingFileArchive::WorkingFileArchive(const CmsFolders &folders, Prompt &prompt, AppControl &appControl)
    : m_folders(folders), m_prompt(prompt), m_appControl(appControl)
{
}

bool WorkingFileArchive::ArchiveWorkingFile(CmsFileType type, const QString &date)
{
    return archive(type, date, false);
}

bool WorkingFileArchive::archiveReplacingBackup(CmsFileType type, const QString &date)
{
    return archive(type, date, true);
}

bool WorkingFileArchive::archive(CmsFileType type, const QString &date, bool replaceBackup)
{
    const QString yearFolder = m_folders.BackupYearFolder(type, date);
    // The year folder is made whether or not there is a file to move; a folder that cannot be made only
    // matters to a file that has to go there.
    const QString folderError = m_folders.makeBackupFolder(yearFolder);
    // A move into this folder that was cut short left its temporary copy behind.
    removeStaleTemporaryFiles(yearFolder, [](const QString &target) { return target.startsWith(QStringLiteral("EB")); });
    const QString workingFile = m_folders.workingFile(type, date);
    if (!isRegularFile(workingFile))
        return false;
    const QString fileName = QFileInfo(workingFile).fileName();
    if (!folderError.isEmpty())
        return tellFolderProblem(fileName, yearFolder, folderError);
    if (replaceBackup)
        return move(workingFile, yearFolder, yearFolder + u'/' + fileName);
    const std::optional<FileStamp> compared = regularFileStamp(workingFile);
    if (backupHolds(yearFolder, workingFile))
        return removeWorkingFile(workingFile, yearFolder, compared);
    // Other bytes under the same name: the backup stays as it is and the working file goes beside it.
    return move(workingFile, yearFolder, yearFolder + u'/' + freeName(yearFolder, fileName));
}

// Whether the folder keeps the working file's bytes under its name or one of its numbered names.
bool WorkingFileArchive::backupHolds(const QString &folder, const QString &workingFile) const
{
    const QString name = QFileInfo(workingFile).fileName();
    for (int number = 0;; ++number) {
        const QString kept = folder + u'/' + numberedName(name, number);
        if (!isThere(kept))
            return false;
        if (haveSameContent(kept, workingFile))
            return true;
    }
}

// The working file goes only while it is still the file whose bytes the backup was found to hold.
bool WorkingFileArchive::removeWorkingFile(const QString &workingFile, const QString &folder,
                                           const std::optional<FileStamp> &compared)
{
    const QString fileName = QFileInfo(workingFile).fileName();
    if (!compared || regularFileStamp(workingFile) != compared)
        return tell(fileName, folder, pathFailure(workingFile, changedWhileCopiedReason()));
    QFile file(workingFile);
    if (!file.remove())
        return tell(fileName, folder, pathFailure(workingFile, file.errorString()));
    return true;
}

bool WorkingFileArchive::setAside(CmsFileType type, const QString &name)
{
    const QString folder = m_folders.removedFilesFolder(type);
    if (const QString error = m_folders.makeBackupFolder(folder); !error.isEmpty())
        return tellFolderProblem(name, folder, error);
    return move(m_folders.WorkingFolder(type) + u'/' + name, folder, folder + u'/' + freeName(folder, name));
}

bool WorkingFileArchive::move(const QString &workingFile, const QString &folder, const QString &target)
{
    const WriteResult moved = moveFileSafely(workingFile, target, [this] { m_appControl.pumpEvents(); });
    if (!moved)
        return tell(QFileInfo(workingFile).fileName(), folder, moved.error);
    return true;
}

// Always false: the working file stayed.
bool WorkingFileArchive::tellFolderProblem(const QString &fileName, const QString &folder, const QString &reason)
{
    if (m_toldFolders) {
        if (m_toldFolders->contains(reason))
            return false;
        m_toldFolders->insert(reason);
    }
    return tell(fileName, folder, reason);
}

// Always false: the working file stayed.
bool WorkingFileArchive::tell(const QString &fileName, const QString &folder, const QString &reason)
{
    m_prompt.inform(moveFailedMessage(fileName, folder, reason));
    return false;
}

}  // namespace norva
