#pragma once

#include "cmsfiles/CmsFileType.h"

#include <QString>

namespace norva {

class AppControl;
class CmsFolders;
class Prompt;

// Moves finished working files into their backup year folder without ever losing one: the backup is
// written completely before the working file is deleted, a working file that changed meanwhile stays,
// and a move that fails leaves the working file where it was and tells the user why.
class WorkingFileArchive {
public:
    WorkingFileArchive(const CmsFolders &folders, Prompt &prompt, AppControl &appControl);

    // The working file of the type and yyyymmdd date goes into the backup year folder (made with every
    // missing level); a backup of the same name that is already there stays as it is. Nothing happens
    // when there is no working file. True when the working file has left the working folder.
    bool ArchiveWorkingFile(CmsFileType type, const QString &date);
    // The same, but a backup of the same name is replaced by the working file.
    bool archiveReplacingBackup(CmsFileType type, const QString &date);
    // A file of the type's working folder that is no CMS file of it moves into the type's folder for
    // removed files, under its own name or, when that is taken, its name followed by ".1", ".2", …
    bool setAside(CmsFileType type, const QString &name);

private:
    bool archive(CmsFileType type, const QString &date, bool replaceBackup);
    bool move(const QString &workingFile, const QString &folder, const QString &target);
    bool tell(const QString &fileName, const QString &folder, const QString &reason);

    const CmsFolders &m_folders;
    Prompt &m_prompt;
    AppControl &m_appControl;
};

}  // namespace norva
