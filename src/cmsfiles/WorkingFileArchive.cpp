#include "cmsfiles/WorkingFileArchive.h"

#include "cmsfiles/CmsFolders.h"
#include "platform/AppControl.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/SafeMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norva {
namespace {

QString moveFailedMessage(const QString &fileName, const QString &folder, const QString &reason)
{
    return fileName + QStringLiteral(" 파일을 백업폴더로 옮기지 못했습니다.\n") + QDir::toNativeSeparators(folder) +
           u'\n' + reason + QStringLiteral("\n작업폴더의 파일은 그대로 남아 있습니다.");
}

// The name itself, or the name with the first free number after it.
QString freeName(const QString &folder, const QString &name)
{
    QString candidate = name;
    for (int n = 1; QFileInfo::exists(folder + u'/' + candidate) || QFileInfo(folder + u'/' + candidate).isSymLink(); ++n)
        candidate = name + u'.' + QString::number(n);
    return candidate;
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
    const QString workingFile = m_folders.workingFile(type, date);
    if (!isRegularFile(workingFile))
        return false;
    const QString fileName = QFileInfo(workingFile).fileName();
    if (!folderError.isEmpty())
        return tell(fileName, yearFolder, folderError);
    const QString backupFile = yearFolder + u'/' + fileName;
    if (replaceBackup || !QFileInfo::exists(backupFile))
        return move(workingFile, yearFolder, backupFile);
    QFile file(workingFile);
    if (!file.remove())
        return tell(fileName, yearFolder, file.errorString());
    return true;
}

bool WorkingFileArchive::setAside(CmsFileType type, const QString &name)
{
    const QString folder = m_folders.removedFilesFolder(type);
    const QString workingFile = m_folders.WorkingFolder(type) + u'/' + name;
    const QString target = folder + u'/' + freeName(folder, name);
    const QString error = m_folders.moveIntoBackup(workingFile, target, [this] { m_appControl.pumpEvents(); });
    if (!error.isEmpty())
        return tell(name, folder, error);
    return true;
}

bool WorkingFileArchive::move(const QString &workingFile, const QString &folder, const QString &target)
{
    const WriteResult moved = moveFileSafely(workingFile, target, [this] { m_appControl.pumpEvents(); });
    if (!moved)
        return tell(QFileInfo(workingFile).fileName(), folder, moved.error);
    return true;
}

// Always false: the working file stayed.
bool WorkingFileArchive::tell(const QString &fileName, const QString &folder, const QString &reason)
{
    m_prompt.inform(moveFailedMessage(fileName, folder, reason));
    return false;
}

}  // namespace norva
