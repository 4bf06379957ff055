#pragma once

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/ListRow.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace norva {

class CmsFileChecks;
class CmsFolders;
class Prompt;
class WorkingFileArchive;

// What a list refresh reports to the transmission window: the rows of LV2 or LV5, the number of files
// for LBL_SendCnt or LBL_RecvCplCnt, and the caption of the waiting panel (Label11).
struct FileList {
    QString waitCaption;
    QList<ListRow> rows;
    int fileCount = 0;
    QString countText;  // fileCount as "#,0"
};

// The lists of files to send (EB12, EB13, EB21) and of received files (EB11, EB14, EB22) in the account's
// working folders. Each refresh first passes every working file through its type's check (which may
// archive it) and sets aside, into the backup tree, files whose names start with "E" but are not the
// folder's type and four characters; then it lists the CMS files that remain with their date and trailer
// totals. Only regular files (after following links) are looked at: nothing else is read, moved or listed.
// A file to send that its check found finished is never listed, even when it could not be moved.
class TransmissionFileLists {
public:
    enum class Kind { Send, Received };
    // Shows the waiting panel's caption before the work starts; the checks may ask questions meanwhile.
    using CaptionSink = std::function<void(const QString &caption)>;

    TransmissionFileLists(const CmsFolders &folders, CmsFileChecks &checks, WorkingFileArchive &archive, Prompt &prompt);

    FileList RefreshSendList(const CaptionSink &showCaption = {});
    FileList RefreshReceivedList(const CaptionSink &showCaption = {});

    // The eight columns of LV2 (Send) or LV5 (Received).
    static QList<ListColumn> columns(Kind kind);
    static QString waitCaption(Kind kind);

private:
    struct Scan {
        CmsFileType type;
        bool (CmsFileChecks::*check)(const QString &date);
    };
    using Scans = std::array<Scan, 3>;

    FileList refresh(Kind kind, const Scans &scans, const CaptionSink &showCaption);
    QStringList checkPass(const Scan &scan);
    QStringList cmsFiles(CmsFileType type) const;
    QStringList listedNames(CmsFileType type) const;
    QString fileDate(const QString &path, const QString &name);
    ListRow row(int index, const QString &path, const QString &name);

    const CmsFolders &m_folders;
    CmsFileChecks &m_checks;
    WorkingFileArchive &m_archive;
    Prompt &m_prompt;
};

}  // namespace norva
