#pragma once

#include "cmsfiles/CmsFileType.h"

#include <QString>

namespace norva {

class AppControl;
class CmsFolders;
class Prompt;

// Moves finished working files into their backup year folder without ever losing one: the backup is
// written completely before the working file is deleted, and a copy that fails leaves the working file
// where it was and tells the user.
class WorkingFileArchive {
public:
    WorkingFileArchive(const CmsFolders &folders, Prompt &prompt, AppControl &appControl);

    // The working file of the type and yyyymmdd date goes into the backup year folder; a backup of the
    // same name that is already there stays as it is. Nothing happens when there is no working file.
    // True when the working file has left the working folder.
    bool ArchiveWorkingFile(CmsFileType type, const QString &date);
    // The same, but a backup of the same name is replaced by the working file.
    bool archiveReplacingBackup(CmsFileType type, const QString &date);

private:
    bool archive(CmsFileType type, const QString &date, bool replaceBackup);

    const CmsFolders &m_folders;
    Prompt &m_prompt;
    AppControl &m_appControl;
};

}  // namespace norva
