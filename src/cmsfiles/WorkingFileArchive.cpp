#include "cmsfiles/WorkingFileArchive.h"

#include "cmsfiles/CmsFolders.h"
#include "platform/SafeWrite.h"
#include "platform/AppControl.h"
#include "platform/Prompt.h"
#include "config/ConfigStore.h"

#include <QFile>
#include <QFileInfo>

namespace norva {
namespace {

QString copyFailedMessage(const QString &fileName, const QString &folder)
{
    return fileName + QStringLiteral(" 파일을 백업폴더로 옮기지 못했습니다.\n") + folder +
           QStringLiteral("\n작업폴더의 파일은 그대로 남아 있습니다.");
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
    ConfigStore::EnsureFolder(yearFolder);
    const QString workingFile = m_folders.workingFile(type, date);
    if (!QFileInfo(workingFile).isFile())
        return false;
    const QString fileName = QFileInfo(workingFile).fileName();
    const QString backupFile = yearFolder + u'/' + fileName;
    if (replaceBackup || !QFileInfo::exists(backupFile)) {
        if (!copyFileSafely(workingFile, backupFile)) {
            m_prompt.inform(copyFailedMessage(fileName, yearFolder));
            return false;
        }
        m_appControl.pumpEvents();
    }
    return QFile::remove(workingFile);
}

}  // namespace norva
