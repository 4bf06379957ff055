#pragma once

#include "cmsfiles/CmsFileType.h"

#include <QString>

#include <functional>

namespace norva {

struct SessionState;

// Where the account's CMS files live: the working folders under the drive root and the backup tree under
// BackupFolder. Built from the session each time, so a changed backup folder takes effect at once. The
// login ID is one plain folder name (the workspace set-up refuses any other before a folder is made).
class CmsFolders {
public:
    // `driveRoot` stands in for "C:\" and ends in "/".
    CmsFolders(QString driveRoot, const SessionState &session);

    // <drive>fenwacms/<LoginId>: the account's working folder, holding one folder per type.
    QString accountFolder() const;
    // <drive>fenwacms/<LoginId>/EBxx
    QString WorkingFolder(CmsFileType type) const;
    // The working file of a type for a yyyymmdd date: WorkingFolder/EBxx + MMDD.
    QString workingFile(CmsFileType type, const QString &date) const;
    // <BackupFolder>/<LoginId>/EBxx
    QString backupFolder(CmsFileType type) const;
    // The type's backup folder and the year of a yyyymmdd date.
    QString BackupYearFolder(CmsFileType type, const QString &date) const;
    // <BackupFolder>/<LoginId>/EB11/ExpiredEB11
    QString expiredEb11Folder() const;
    // <BackupFolder>/<LoginId>/EBxx/Removed: where files that are no CMS files of a working folder go.
    QString removedFilesFolder(CmsFileType type) const;

    // Makes a folder of the backup tree with every missing level below BackupFolder. BackupFolder itself
    // must be there: a missing one is a drive or share that is not connected, where nothing is made. A
    // login ID that is no plain name makes nothing either. Empty on success, otherwise the reason.
    QString makeBackupFolder(const QString &folder) const;
    // Makes the target's folder as makeBackupFolder does, then moves the source there by moveFileSafely
    // (`betweenCopyAndRemove` as there). Empty on success; otherwise the reason, and the source stays.
    QString moveIntoBackup(const QString &source, const QString &target,
                           const std::function<void()> &betweenCopyAndRemove = {}) const;

    // Characters 5 to 8 of a yyyymmdd date.
    static QString monthDay(const QString &date) { return date.mid(4, 4); }

private:
    QString m_driveRoot;
    const SessionState &m_session;
};

}  // namespace norva
