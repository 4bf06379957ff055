#pragma once

#include "cmsfiles/ExpiredEb11Files.h"
#include "cmsfiles/ListRow.h"
#include "kftc/ReceiveRows.h"

#include <QList>
#include <QString>

#include <optional>

namespace norva {

class CmsFolders;
class Eb11Workbook;
class KftcWindowState;

// CmB_Send: what the receive view lists (its items 0 to 3).
enum class ReceiveFilter { All = 0, NotReceived = 1, ExpiredEb11 = 2, Reverse = 3 };

// What a refresh of KFTC's receivable files gives LV4 and LBL_RecvCnt.
struct ReceiveView {
    ReceiveLayout layout = ReceiveLayout::Receivable;
    QList<ListRow> rows;
    QString countText;  // the number of rows as "#,0"
};

// An LV4 row as the receive operations take it: the file name and its processing date as shown.
struct ReceiveTarget {
    QString name;
    QString processingDate;
};

// The receive side of the transmission window: the list of files at KFTC, receiving ticked files
// (expired EB11 files with their workbook), and receiving a file again.
class ReceiveOperations {
public:
    ReceiveOperations(KftcWindowState &state, const CmsFolders &folders, Eb11Workbook &workbook);

    // Action 2, steps 2 to 4: the files of the period [fromText, toText] that the filter chooses. Nothing
    // when the module failed (after the error dialog) or sent an unreadable list.
    std::optional<ReceiveView> refreshReceivable(const QString &fromText, const QString &toText, ReceiveFilter filter);
    // Action 5 on the ticked rows, in list order. True when every file was taken, so the caller refreshes
    // the view; false when nothing was ticked or a module call failed.
    bool receiveFiles(const QList<ReceiveTarget> &ticked, ReceiveFilter filter);
    // Action 6 on the selected row.
    void reverseReceive(const ReceiveTarget &row);
    // Before the received list is refreshed: an expired EB11 handling that was cut short is finished.
    void finishCutShortExpiredReceives() { m_expired.finishCutShort(); }

private:
    bool receiveExpired(const ReceiveTarget &row);

    KftcWindowState &m_state;
    ExpiredEb11Files m_expired;
};

}  // namespace norva
