#include "relay/RelaySend.h"

#include "cmsfiles/CmsValidationText.h"
#include "config/SessionState.h"
#include "db/Database.h"
#include "db/DbDeadlock.h"
#include "db/DbNamedLock.h"
#include "db/SqlText.h"
#include "platform/Prompt.h"
#include "relay/RelayRecordChecks.h"
#include "relay/RelayRecords.h"

#include <algorithm>

namespace norva {

namespace {

// A run that the server rolls back to break a deadlock with another writer is written again; the other
// writer has gone on by then.
constexpr int kRunAttempts = 3;

QString nothingCheckedMessage()
{
    return QStringLiteral("선택한 파일이 없습니다.");
}

QString alreadySentMessage()
{
    return QStringLiteral("이미 전송한 파일입니다. 잘못된 파일인 경우 1599-0101 연락바랍니다.");
}

// Yes deletes the earlier run, so the file is named and No is the default.
QString resendQuestion(const QString &fileName)
{
    return u'[' + fileName + QStringLiteral("] 이미 전송한 파일입니다. 재 전송 하시겠습니까?");
}

QString beingSentMessage(const QString &fileName)
{
    return u'[' + fileName +
           QStringLiteral("] 파일은 지금 다른 곳에서 전송하고 있습니다.\n"
                          "전송이 끝난 뒤 목록을 다시 확인하여 주십시오. 계속되면 1599-0101 로 연락바랍니다.");
}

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

// The server judges the detail records where they lie; they are fetched only when one of them breaks its form.
CmsFileVerdict checkDetails(Database &db, const QString &fileType, qint64 run, qint64 headerIndex,
                            const RunFrame &frame)
{
    const ResultSet summary = db.DbQuery(relayDetailSummaryQuery(fileType, run, headerIndex));
    bool sumFits = false;
    const RelayDetailTotals totals{summary.field(0).toInt64(), summary.field(2).text().toLongLong(&sumFits)};
    if (summary.field(1).toInt64() == 0 && sumFits)
        return checkRelayRun(fileType, frame.start, frame.header, frame.trailer, totals);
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
        m_prompt.inform(nothingCheckedMessage());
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

// Senders of the same file take turns under a lock of that file alone, so the check for an earlier run always
// sees a run another sender has just written. A run the relay would refuse (a record of the wrong width, a
// number that is no number, a header that miscounts its details) is not committed: the user is shown its
// problems with nothing held, and on Yes (default No) the file is sent again from the check on.
std::optional<qint64> RelaySender::sendFile(const RelayRow &item)
{
    const QString fileName = item.text(ColFileName);
    const QString relayFileName = fileName.mid(2);
    bool replaceConfirmed = false;
    for (RecordCheck check = RecordCheck::Checked;; check = RecordCheck::Unchecked) {
        CmsFileVerdict refused;
        {
            const DbNamedLock sameFile(m_db, QStringLiteral("norva.relay.") + m_session.OrgCode + u'.' + relayFileName,
                                       m_sameFileWaitSeconds);
            if (!sameFile.held()) {
                m_prompt.inform(beingSentMessage(fileName));
                return std::nullopt;
            }
            const Earlier earlier = checkEarlierRun(fileName, replaceConfirmed);
            if (earlier == Earlier::Stop)
                return std::nullopt;
            replaceConfirmed = earlier == Earlier::Replace;
            const RunWrite write = retryOnDeadlock(m_db, kRunAttempts,
                                                   [&] { return writeRun(item, replaceConfirmed, check); });
            if (write.committed)
                return write.run;
            refused = write.verdict;
        }
        if (!m_prompt.askDefaultNo(validationText::relaySendAnywayQuestion(fileName, refused)))
            return std::nullopt;
    }
}

QString RelaySender::runFilter(const QString &relayFileName) const
{
    return QStringLiteral(" where filename=") + sqlQuoted(relayFileName) + QStringLiteral(" and  id=") +
           sqlQuoted(m_session.OrgCode);
}

// The administrator is asked once per file whether its earlier run is replaced.
RelaySender::Earlier RelaySender::checkEarlierRun(const QString &fileName, bool replaceConfirmed)
{
    const ResultSet earlier =
        m_db.DbQuery(QStringLiteral(" select inx from rlay.filerun") + runFilter(fileName.mid(2)));
    if (earlier.rowCount() == 0)
        return Earlier::None;
    if (replaceConfirmed)
        return Earlier::Replace;
    if (!m_session.AdminMode) {
        m_prompt.inform(alreadySentMessage());
        return Earlier::Stop;
    }
    return m_prompt.askDefaultNo(resendQuestion(fileName)) ? Earlier::Replace : Earlier::Stop;
}

// A server that logs statements as text refuses writes under read committed; there the run keeps the server's
// own isolation.
DbTransaction::Isolation RelaySender::runIsolation()
{
    if (!m_isolation) {
        const bool statementLog = m_db.DbQuery(QStringLiteral("select @@global.log_bin and @@session.sql_log_bin and "
                                                              "@@session.binlog_format='STATEMENT'"))
                                      .field(0)
                                      .text() == QStringLiteral("1");
        m_isolation = statementLog ? DbTransaction::Isolation::ServerDefault : DbTransaction::Isolation::ReadCommitted;
    }
    return *m_isolation;
}

qint64 RelaySender::lastInsertId()
{
    return m_db.DbQuery(QStringLiteral("select last_insert_id();")).field(0).toInt64();
}

RelaySender::RunWrite RelaySender::writeRun(const RelayRow &item, bool replacesRun, RecordCheck check)
{
    const QString fileName = item.text(ColFileName);
    const QString relayFileName = fileName.mid(2);
    const QString fileType = fileName.mid(2, 2);
    const QString fileDate = fileName.mid(4);

    DbTransaction transaction(m_db, runIsolation());
    if (replacesRun)
        m_db.DbExecute(QStringLiteral("delete from rlay.filerun") + runFilter(relayFileName));
    m_db.DbExecute(QStringLiteral(" insert into rlay.filerun (`filename`,`filediv`,`id`,`company`,`stat`,`senddate`,"
                                  "`recvdate`) values (") +
                   sqlQuoted(relayFileName) + QStringLiteral(", ") + sqlQuoted(fileType) + QStringLiteral(", ") +
                   sqlQuoted(m_session.OrgCode) + QStringLiteral(", ") + sqlQuoted(m_session.CompanyName) +
                   QStringLiteral(", '0', ") + sqlQuoted(item.text(ColSendDate)) + QStringLiteral(", ") +
                   sqlQuoted(item.text(ColReceiveDate)) + QStringLiteral(") "));
    RunWrite write;
    write.run = lastInsertId();

    if (fileType == QStringLiteral("13") || fileType == QStringLiteral("21")) {
        const RunFrame frame{relayStartRecord(m_senderBlock, fileType, fileDate),
                             relayHeaderRecord(m_session.OrgCode, fileType, plainDigits(item.text(ColCount)),
                                               plainDigits(item.text(ColAmount))),
                             relayTrailerRecord(m_session.OrgCode)};
        m_db.DbExecute(relayFrameStatement(write.run, frame.start));
        const qint64 firstRecord = lastInsertId();
        m_db.DbExecute(relayFrameStatement(write.run, frame.header));
        const qint64 header = lastInsertId();
        m_db.DbExecute(relayDetailStatement(fileType, write.run, m_session.OrgCode,
                                            orgDatabase(m_session.OrgDbIndex), fileDate));
        if (check == RecordCheck::Checked) {
            write.verdict = checkDetails(m_db, fileType, write.run, header, frame);
            if (!write.verdict.passed())
                return write;  // rolled back
        }
        m_db.DbExecute(relayFrameStatement(write.run, frame.trailer));
        m_db.DbExecute(relayClosingStatement(write.run, firstRecord, lastInsertId()));
    }
    m_db.DbExecute(QStringLiteral("update rlay.filerun set stat='1' where inx=") + QString::number(write.run));
    transaction.commit();
    write.committed = true;
    return write;
}

}  // namespace norva
