#pragma once

#include "cmsfiles/ListRow.h"
#include "cmsfiles/TransmissionFileLists.h"
#include "kftc/SendResultRows.h"

#include <QList>
#include <QString>

#include <optional>

namespace norva {

class CmsFolders;
class KftcWindowState;

// What a refresh of KFTC's send results gives LV3 and LBL_SendCplCnt.
struct SendResultView {
    SendResultLayout layout = SendResultLayout::SendResults;
    QList<ListRow> rows;
    QString countText;  // RecordCount as "#,0"
};

// The send side of the transmission window: the send view, sending a file, cancelling a sent file.
class SendOperations {
public:
    SendOperations(KftcWindowState &state, TransmissionFileLists &lists, const CmsFolders &folders);

    // Action 1, step 1: the files to send in the working folders (LV2).
    FileList refreshFilesToSend();
    // Action 1, steps 2 to 4: KFTC's send results, or the cancellable files, of the period [fromText, toText].
    // Nothing when the module failed (after the error dialog) or sent an unreadable list.
    std::optional<SendResultView> refreshSendResults(const QString &fromText, const QString &toText, bool cancellable);
    // Action 3: sends the file of an LV2 row and shows its result. The file is checked first: one that is
    // no CMS file is refused, one with problems is sent only if the user answers Yes to their list (default
    // No). True when the result was shown: only then does the caller refresh the view (a failure or a file
    // not sent ends the operation).
    bool sendFile(const QString &name);
    // Action 4: cancels the sent file of a cancellable LV3 row, after asking.
    void cancelFile(const QString &name, const QString &processingDate);

    static QString sendResultText(const QString &name, const QStringList &reply);

private:
    std::optional<QString> workingPath(const QString &name) const;
    bool passesChecks(const QString &name, const QString &path);

    KftcWindowState &m_state;
    TransmissionFileLists &m_lists;
    const CmsFolders &m_folders;
};

}  // namespace norva
