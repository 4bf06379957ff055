#pragma once

#include "cmsfiles/CmsFileType.h"
#include "platform/RegularFile.h"

#include <QSet>
#include <QString>

#include <optional>

namespace norva {

class AppControl;
class CmsFolders;
class Prompt;

// Moves finished working files into their backup year folder without ever losing one: the backup is
// written completely before the working file is deleted, a working file that changed meanwhile stays,
// a working file goes without a copy only when the backup already holds its bytes, and a move that
// fails leaves the working file where it was and tells the user why.
class WorkingFileArchive {
public:
    WorkingFileArchive(const CmsFolders &folders, Prompt &prompt, AppControl &appControl);

    // The working file of the type and yyyymmdd date goes into the backup year folder (made with every
    // missing level). When a backup of the same name is there already, it stays as it is: a working file
    // with the same bytes as it (or as one of its numbered neighbours) is only deleted, one with other
    // bytes is kept beside it under the name followed by the first free ".1", ".2", … Nothing happens
    // when there is no working file. True when the working file has left the working folder.
    bool ArchiveWorkingFile(CmsFileType type, const QString &date);
    // The same, but a backup of the same name is replaced by the working file.
    bool archiveReplacingBackup(CmsFileType type, const QString &date);
    // A file of the type's working folder that is no CMS file of it moves into the type's folder for
    // removed files, under its own name or, when that is taken, its name followed by ".1", ".2", …
    bool setAside(CmsFileType type, const QString &name);

    // While one lives, a backup folder that is missing or cannot be made is told once, not once for every
    // file that should have gone there (a list refresh archives and sets aside many files at once).
    class OneNoticePerFolder {
    public:
        explicit OneNoticePerFolder(WorkingFileArchive &archive) : m_archive(archive)
        {
            m_archive.m_toldFolders.emplace();
        }
        ~OneNoticePerFolder() { m_archive.m_toldFolders.reset(); }
        OneNoticePerFolder(const OneNoticePerFolder &) = delete;
        OneNoticePerFolder &operator=(const OneNoticePerFolder &) = delete;

    private:
        WorkingFileArchive &m_archive;
    };

private:
    bool archive(CmsFileType type, const QString &date, bool replaceBackup);
    bool backupHolds(const QString &folder, const QString &workingFile) const;
    bool removeWorkingFile(const QString &workingFile, const QString &folder, const std::optional<FileStamp> &compared);
    bool move(const QString &workingFile, const QString &folder, const QString &target);
    bool tellFolderProblem(const QString &fileName, const QString &folder, const QString &reason);
    bool tell(const QString &fileName, const QString &folder, const QString &reason);

    const CmsFolders &m_folders;
    Prompt &m_prompt;
    AppControl &m_appControl;
    std::optional<QSet<QString>> m_toldFolders;  // the folder problems told so far, while one notice per folder holds
};

}  // namespace norva
