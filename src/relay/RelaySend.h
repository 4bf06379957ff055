#pragma once

#include "cmsfiles/CmsFileValidation.h"
#include "relay/RelayRow.h"

#include <memory>
#include <optional>
#include <vector>

namespace norva {

class Database;
class Prompt;
struct SessionState;

// Hands the checked files of the relay window's sendable list to the relay, one run each: the run row,
// its records and the closing marks, all in one transaction, so a run either is complete and ready
// (stat '1') or not there at all.
class RelaySender {
public:
    RelaySender(Database &db, Prompt &prompt, const SessionState &session, const QString &relayConstant);
    ~RelaySender();
    RelaySender(const RelaySender &) = delete;
    RelaySender &operator=(const RelaySender &) = delete;

    // Returns the run index of the last file written, to be watched; 0 when nothing was checked or the
    // send stopped at a file already sent or at one whose records the user, shown their problems, chose not
    // to send (files written before it stay written).
    qint64 RelaySend(const std::vector<RelayRow> &items);

    static QString nothingCheckedMessage();
    static QString alreadySentMessage();
    static QString resendQuestion();

private:
    enum class Earlier { None, Replace, Stop };
    enum class RecordCheck { WhileWriting, None };
    struct RunWrite {
        qint64 run = 0;
        bool committed = false;
        CmsFileVerdict verdict;  // why a checked run was not committed
    };

    Earlier checkEarlierRun(const QString &relayFileName);
    std::optional<qint64> sendRun(const RelayRow &item, bool replacesRun);
    RunWrite writeRun(const RelayRow &item, bool replacesRun, RecordCheck check);
    // The second connection the checks read on, opened at the first run with records; null when it cannot be.
    Database *recordReader();
    QString runFilter(const QString &relayFileName) const;

    Database &m_db;
    Prompt &m_prompt;
    const SessionState &m_session;
    QString m_relayConstant;
    QString m_senderBlock;
    std::unique_ptr<Database> m_reader;
    bool m_readerTried = false;
};

}  // namespace norva
