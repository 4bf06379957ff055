#pragma once

#include "cmsfiles/CmsFileValidation.h"
#include "db/ServerTraits.h"
#include "relay/RelayRecords.h"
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
// tables may interleave with ours without harm.
//
// One file, one run, however many senders and servers: every send of a file rewrites the file's guard row
// (rlay.fileguard) first in its transaction, and the check for an earlier run comes after it. Two sends of
// one file therefore cannot both commit: on one server the second waits for the first's row lock, on a
// cluster the second fails the commit check and is rolled back. The loser goes through the whole step again
// from the check, which on a cluster node waits until the node has applied every earlier commit, and so
// meets the winner's run.
class RelaySender {
public:
    // How long a sender waits for another sender of the same file before it is told the file is being sent.
    static constexpr int kSameFileWaitSeconds = 10;

    RelaySender(Database &db, Prompt &prompt, const SessionState &session, const QString &relayConstant,
                int sameFileWaitSeconds = kSameFileWaitSeconds);
    RelaySender(const RelaySender &) = delete;
    RelaySender &operator=(const RelaySender &) = delete;

    // Returns the run index of the last file written, to be watched; 0 when nothing was checked or the
    // send stopped at a file already sent (or being sent right now), at one whose records the user, shown
    // their problems, chose not to send, or at one the connection broke under without its run being
    // written (files written before it stay written).
    qint64 RelaySend(const std::vector<RelayRow> &items);

private:
    enum class Outcome { Written, AlreadySent, BeingSent, Refused };
    enum class RecordCheck { Checked, Unchecked };
    struct Attempt {
        Outcome outcome = Outcome::Written;
        qint64 run = 0;
        QString earlierRuns;     // the runs an AlreadySent found, as "inx,inx"
        CmsFileVerdict verdict;  // why a Refused run was not committed
    };

    static Attempt attemptOf(Outcome outcome);
    std::optional<qint64> sendFile(const RelayRow &item);
    Attempt attemptRun(const RelayRow &item, const QString &replacedRuns, RecordCheck check);
    bool guardFile(const QString &relayFileName);
    QString earlierRuns(const QString &relayFileName);
    Attempt writeRun(const RelayRow &item, bool replacesRun, RecordCheck check);
    DetailJudgement detailJudgement(const QString &fileType);
    std::optional<qint64> afterLostConnection(const QString &fileName);
    bool runIsWritten(qint64 run, const QString &relayFileName);
    qint64 lastInsertId();
    QString runFilter(const QString &relayFileName) const;
    const ServerTraits &server();

    Database &m_db;
    Prompt &m_prompt;
    const SessionState &m_session;
    QString m_relayConstant;
    int m_sameFileWaitSeconds;
    QString m_senderBlock;
    std::optional<ServerTraits> m_server;
    qint64 m_runBeingWritten = 0;  // the run row of the transaction in progress, 0 before it is written
};

}  // namespace norva
