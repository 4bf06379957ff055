#pragma once

#include "relay/RelayRow.h"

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

    // Returns the run index of the last file written, to be watched; 0 when nothing was checked or the
    // send stopped at a file already sent or at one whose records the user, shown their problems, chose not
    // to send (files written before it stay written).
    qint64 RelaySend(const std::vector<RelayRow> &items);

    static QString nothingCheckedMessage();
    static QString alreadySentMessage();
    static QString resendQuestion();

private:
    enum class Earlier { None, Replace, Stop };
    Earlier checkEarlierRun(const QString &relayFileName);
    bool recordsPass(const RelayRow &item);
    QString headerRecord(const RelayRow &item) const;
    qint64 writeRun(const RelayRow &item, bool replacesRun);
    QString runFilter(const QString &relayFileName) const;

    Database &m_db;
    Prompt &m_prompt;
    const SessionState &m_session;
    QString m_relayConstant;
    QString m_senderBlock;
};

}  // namespace norva
