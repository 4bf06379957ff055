#pragma once

#include "cmsfiles/CmsFileValidation.h"
#include "db/DbTransaction.h"
#include "relay/RelayRow.h"

#include <optional>
#include <vector>

namespace norva {

class Database;
class Prompt;
struct SessionState;

// Hands the checked files of the relay window's sendable list to the relay, one run each: the run row,
// its records and the closing marks, all in one transaction, so a run either is complete and ready
// (stat '1') or not there at all. The server numbers every record, so runs of other writers of the relay
// tables may interleave with ours without harm. One file is sent by one sender at a time: the check for an
// earlier run and the new run are one step for everyone who sends the same file.
class RelaySender {
public:
    // How long a sender waits for another sender of the same file before it is told the file is being sent.
    static constexpr int kSameFileWaitSeconds = 10;

    RelaySender(Database &db, Prompt &prompt, const SessionState &session, const QString &relayConstant,
                int sameFileWaitSeconds = kSameFileWaitSeconds);
    RelaySender(const RelaySender &) = delete;
    RelaySender &operator=(const RelaySender &) = delete;

    // Returns the run index of the last file written, to be watched; 0 when nothing was checked or the
    // send stopped at a file already sent (or being sent right now) or at one whose records the user, shown
    // their problems, chose not to send (files written before it stay written).
    qint64 RelaySend(const std::vector<RelayRow> &items);

private:
    enum class Earlier { None, Replace, Stop };
    enum class RecordCheck { Checked, Unchecked };
    struct RunWrite {
        qint64 run = 0;
        bool committed = false;
        CmsFileVerdict verdict;  // why a checked run was not committed
    };

    std::optional<qint64> sendFile(const RelayRow &item);
    Earlier checkEarlierRun(const QString &fileName, bool replaceConfirmed);
    RunWrite writeRun(const RelayRow &item, bool replacesRun, RecordCheck check);
    qint64 lastInsertId();
    QString runFilter(const QString &relayFileName) const;
    DbTransaction::Isolation runIsolation();

    Database &m_db;
    Prompt &m_prompt;
    const SessionState &m_session;
    QString m_relayConstant;
    int m_sameFileWaitSeconds;
    QString m_senderBlock;
    std::optional<DbTransaction::Isolation> m_isolation;
};

}  // namespace norva
