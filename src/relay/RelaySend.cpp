#include "relay/RelaySend.h"

#include "cmsfiles/CmsValidationText.h"
#include "config/SessionState.h"
#include "db/Database.h"
#include "db/DbDeadlock.h"
#include "db/DbTransaction.h"
#include "db/SqlText.h"
#include "platform/Prompt.h"
#include "relay/RelayRecordChecks.h"
#include "relay/RelayRecords.h"
#include "relay/RelaySendMessages.h"

#include <algorithm>

namespace norva {

namespace {

// A transaction the server rolls back to break a deadlock, or a cluster node to let another sender's commit
// of the same file stand, is run again from the check for an earlier run; by then the other has gone on.
constexpr int kRunAttempts = 3;

// While it lives, a lost connection is reported to the relay send, which looks for what it wrote.
struct ConnectionLossThrows {
    explicit ConnectionLossThrows(Database &db) : db(db) { db.setConnectionLossThrows(true); }
    ~ConnectionLossThrows() { db.setConnectionLossThrows(false); }
    Database &db;
};

// A figure of the list ("#,0") as plain digits ("0"); text that is no number stays as it is.
QString plainDigits(const QString &listText)
{
    QString text = listText.trimmed();
    text.remove(u',');
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? QString::number(value) : text;
}

// The records of a run that are built here; the detail records are built by the server.
struct RunFrame {
    QString start;
    QString header;
    QString trailer;
};

// What the detail statement left, as relayDetailSummaryQuery reads it.
struct DetailSummary {
    qint64 written = 0;
    bool wellFormed = false;  // every record written was judged, and none breaks its form
    bool amountSumFits = false;
    qint64 amountSum = 0;
    bool marksInPlace = false;  // every detail record holds its own number as its mark
};

DetailSummary detailSummary(const ResultSet &read)
{
    DetailSummary summary;
    summary.written = read.field(0).toInt64();
    summary.wellFormed = !read.field(1).isNull() && read.field(1).toInt64() == 0 &&
                         read.field(3).toInt64() == summary.written;
    summary.amountSum = read.field(2).text().toLongLong(&summary.amountSumFits);
    summary.marksInPlace = !read.field(4).isNull() && read.field(4).toInt64() == 0;
    return summary;
}

// The details are fetched and judged one by one only when the summary does not vouch for their form.
CmsFileVerdict checkDetails(Database &db, const QString &fileType, qint64 run, const DetailSummary &summary,
                            const RunFrame &frame)
{
    if (summary.wellFormed && summary.amountSumFits)
        return checkRelayRun(fileType, frame.start, frame.header, frame.trailer,
                             RelayDetailTotals{summary.written, summary.amountSum});
    const ResultSet written = db.DbQuery(relayRunRecordsQuery(run));
    QStringList records;
    for (const ResultSet::Row &row : written.rows())
        records << row.front().text();
    records << frame.trailer;
    return checkRelayRun(fileType, records);
}

}  // namespace

RelaySender::RelaySender(Database &db, Prompt &prompt, const SessionState &session, const QString &relayConstant,
                         int sameFileWaitSeconds)
    : m_db(db), m_prompt(prompt), m_session(session), m_relayConstant(relayConstant),
      m_sameFileWaitSeconds(sameFileWaitSeconds)
{
}

qint64 RelaySender::RelaySend(const std::vector<RelayRow> &items)
{
    m_senderBlock = relaySenderBlock(m_session.OrgCode, m_session.AddinPassword, m_relayConstant);
    if (std::none_of(items.begin(), items.end(), [](const RelayRow &item) { return item.checked; })) {
        m_prompt.inform(relayText::nothingChecked());
        return 0;
    }
    qint64 lastRun = 0;
    for (const RelayRow &item : items) {
        if (!item.checked)
            continue;
        const std::optional<qint64> run = sendFile(item);
        if (!run)
            return 0;
        lastRun = *run;
    }
    return lastRun;
}

// A run the relay would refuse (a record of the wrong width, a number that is no number, a header that
// miscounts its details) is not committed: the user is shown its problems with nothing held, and on Yes
// (default No) the file is sent again from the check on. The administrator's question about an earlier run
// is asked with nothing held too; Yes replaces the runs the question was about, and is asked again should
// another sender have written a run since.
std::optional<qint64> RelaySender::sendFile(const RelayRow &item)
{
    const QString fileName = item.text(ColFileName);
    QString replacedRuns;
    RecordCheck check = RecordCheck::Checked;
    const ConnectionLossThrows lossIsLookedInto(m_db);
    for (;;) {
        Attempt attempt;
        try {
            attempt = retryOnDeadlock(m_db, kRunAttempts, [&] { return attemptRun(item, replacedRuns, check); });
        } catch (const DbConnectionLost &) {
            return afterLostConnection(fileName);
        }
        switch (attempt.outcome) {
        case Outcome::Written:
            return attempt.run;
        case Outcome::BeingSent:
            m_prompt.inform(relayText::beingSent(fileName));
            return std::nullopt;
        case Outcome::AlreadySent:
            if (!m_session.AdminMode) {
                m_prompt.inform(relayText::alreadySent());
                return std::nullopt;
            }
            if (!m_prompt.askDefaultNo(relayText::resendQuestion(fileName)))
                return std::nullopt;
            replacedRuns = attempt.earlierRuns;
            break;
        case Outcome::Refused:
            if (!m_prompt.askDefaultNo(validationText::relaySendAnywayQuestion(fileName, attempt.verdict)))
                return std::nullopt;
            check = RecordCheck::Unchecked;
            break;
        }
    }
}

RelaySender::Attempt RelaySender::attemptOf(Outcome outcome)
{
    Attempt attempt;
    attempt.outcome = outcome;
    return attempt;
}

RelaySender::Attempt RelaySender::attemptRun(const RelayRow &item, const QString &replacedRuns, RecordCheck check)
{
    const QString relayFileName = item.text(ColFileName).mid(2);
    m_runBeingWritten = 0;
    DbTransaction transaction(m_db, server().statementLog ? DbTransaction::Isolation::ServerDefault
                                                          : DbTransaction::Isolation::ReadCommitted);
    if (!guardFile(relayFileName))
        return attemptOf(Outcome::BeingSent);
    const QString earlier = earlierRuns(relayFileName);
    if (!earlier.isEmpty() && earlier != replacedRuns) {
        Attempt stopped = attemptOf(Outcome::AlreadySent);
        stopped.earlierRuns = earlier;
        return stopped;
    }
    Attempt write = writeRun(item, !earlier.isEmpty(), check);
    if (write.outcome == Outcome::Written)
        transaction.commit();
    return write;  // a refused run is rolled back
}

// The guard row of the file, written by every send of it: the row lock keeps a second sender on this server
// waiting (at most the sender's wait), and a second sender on another cluster node fails at commit.
bool RelaySender::guardFile(const QString &relayFileName)
{
    const LockWait sameFileWait(m_db, server(), m_sameFileWaitSeconds);
    return m_db.DbExecuteUnlessLockWaitEnds(
        QStringLiteral("insert into rlay.fileguard (id,filename,sends) values (") + sqlQuoted(m_session.OrgCode) +
        QStringLiteral(",") + sqlQuoted(relayFileName) +
        QStringLiteral(",1) on duplicate key update sends=sends+1"));
}

QString RelaySender::runFilter(const QString &relayFileName) const
{
    return QStringLiteral(" where filename=") + sqlQuoted(relayFileName) + QStringLiteral(" and  id=") +
           sqlQuoted(m_session.OrgCode);
}

// The runs of the file, as they stand after every commit made before this read.
QString RelaySender::earlierRuns(const QString &relayFileName)
{
    ResultSet found;
    {
        const CausalRead seesEveryCommit(m_db, server());
        found = m_db.DbQuery(QStringLiteral(" select inx from rlay.filerun") + runFilter(relayFileName));
    }
    std::vector<qint64> runs;
    for (const ResultSet::Row &row : found.rows())
        runs.push_back(row.front().toInt64());
    std::sort(runs.begin(), runs.end());
    QStringList texts;
    for (const qint64 run : runs)
        texts << QString::number(run);
    return texts.join(u',');
}

const ServerTraits &RelaySender::server()
{
    if (!m_server)
        m_server = ServerTraits::of(m_db);
    return *m_server;
}

qint64 RelaySender::lastInsertId()
{
    return m_db.DbQuery(QStringLiteral("select last_insert_id();")).field(0).toInt64();
}

RelaySender::Attempt RelaySender::writeRun(const RelayRow &item, bool replacesRun, RecordCheck check)
{
    const QString fileName = item.text(ColFileName);
    const QString relayFileName = fileName.mid(2);
    const QString fileType = fileName.mid(2, 2);
    const QString fileDate = fileName.mid(4);

    if (replacesRun)
        m_db.DbExecute(QStringLiteral("delete from rlay.filerun") + runFilter(relayFileName));
    m_db.DbExecute(QStringLiteral(" insert into rlay.filerun (`filename`,`filediv`,`id`,`company`,`stat`,`senddate`,"
                                  "`recvdate`) values (") +
                   sqlQuoted(relayFileName) + QStringLiteral(", ") + sqlQuoted(fileType) + QStringLiteral(", ") +
                   sqlQuoted(m_session.OrgCode) + QStringLiteral(", ") + sqlQuoted(m_session.CompanyName) +
                   QStringLiteral(", '0', ") + sqlQuoted(item.text(ColSendDate)) + QStringLiteral(", ") +
                   sqlQuoted(item.text(ColReceiveDate)) + QStringLiteral(") "));
    Attempt write;
    write.run = lastInsertId();
    m_runBeingWritten = write.run;

    if (fileType == QStringLiteral("13") || fileType == QStringLiteral("21")) {
        const RunFrame frame{relayStartRecord(m_senderBlock, fileType, fileDate),
                             relayHeaderRecord(m_session.OrgCode, fileType, plainDigits(item.text(ColCount)),
                                               plainDigits(item.text(ColAmount))),
                             relayTrailerRecord(m_session.OrgCode)};
        m_db.DbExecute(relayFrameStatement(write.run, frame.start));
        const qint64 start = lastInsertId();
        m_db.DbExecute(relayFrameStatement(write.run, frame.header));
        const qint64 header = lastInsertId();
        const DetailJudgement judgement = check == RecordCheck::Checked ? detailJudgement(fileType)
                                                                        : DetailJudgement::WhereTheyLie;
        m_db.DbExecute(relayDetailTalliesStatement(header, judgement));
        m_db.DbExecute(relayDetailStatement(fileType, write.run, m_session.OrgCode, orgDatabase(m_session.OrgDbIndex),
                                            fileDate, judgement));
        bool marksInPlace = false;
        if (check == RecordCheck::Checked) {
            const DetailSummary summary =
                detailSummary(m_db.DbQuery(relayDetailSummaryQuery(fileType, write.run, header, judgement)));
            marksInPlace = summary.marksInPlace;
            write.verdict = checkDetails(m_db, fileType, write.run, summary, frame);
            if (!write.verdict.passed()) {
                write.outcome = Outcome::Refused;
                return write;
            }
        }
        m_db.DbExecute(relayFrameStatement(write.run, frame.trailer));
        const qint64 trailer = lastInsertId();
        // Another writer's rows numbered in between, or a counter that steps otherwise, leave marks to mend.
        m_db.DbExecute(marksInPlace ? relayFrameClosingStatement(write.run, start, header, trailer)
                                    : relayClosingStatement(write.run, start, trailer));
    }
    m_db.DbExecute(QStringLiteral("update rlay.filerun set stat='1' where inx=") + QString::number(write.run));
    return write;
}

// Records are judged as they are written where the organisation code has the width the records give it, and
// for debit files where the organisation's table holds their numbers as integers.
DetailJudgement RelaySender::detailJudgement(const QString &fileType)
{
    if (m_session.OrgCode.size() != 8)
        return DetailJudgement::WhereTheyLie;
    if (fileType != QStringLiteral("21"))
        return DetailJudgement::AsWritten;
    static const QStringList integerTypes{QStringLiteral("tinyint"), QStringLiteral("smallint"),
                                          QStringLiteral("mediumint"), QStringLiteral("int"), QStringLiteral("bigint")};
    const ResultSet columns = m_db.DbQuery(relayDebitNumberColumnsQuery(orgDatabase(m_session.OrgDbIndex)));
    int integerColumns = 0;
    for (const ResultSet::Row &row : columns.rows())
        integerColumns += integerTypes.contains(row.at(1).text(), Qt::CaseInsensitive);
    return integerColumns == 2 ? DetailJudgement::AsWritten : DetailJudgement::WhereTheyLie;
}

// The connection broke somewhere in the send. Nothing of the file's transaction stands unless its commit
// reached the server (or, on a cluster, the other nodes) before the break: the run is looked for through
// the first server that answers, and the user is told what was found.
std::optional<qint64> RelaySender::afterLostConnection(const QString &fileName)
{
    m_db.setConnectionLossThrows(false);
    const qint64 run = m_runBeingWritten;
    m_runBeingWritten = 0;
    if (!m_db.reconnect())
        m_db.failAndEnd(relayText::unknownAfterLostConnection(fileName));
    m_server.reset();  // perhaps another node
    if (run > 0 && runIsWritten(run, fileName.mid(2))) {
        m_prompt.inform(relayText::sentDespiteLostConnection(fileName));
        return run;
    }
    m_prompt.inform(relayText::notSentAfterLostConnection(fileName));
    return std::nullopt;
}

bool RelaySender::runIsWritten(qint64 run, const QString &relayFileName)
{
    const CausalRead seesEveryCommit(m_db, server());
    return m_db.DbQuery(QStringLiteral("select count(*) from rlay.filerun") + runFilter(relayFileName) +
                        QStringLiteral(" and inx=") + QString::number(run) + QStringLiteral(" and stat<>'0'"))
               .field(0)
               .toInt64() > 0;
}

}  // namespace norva
