#include "relay/RelaySend.h"

#include "cmsfiles/CmsValidationText.h"
#include "db/Database.h"
#include "db/DbNamedLock.h"
#include "db/DbRunningStatement.h"
#include "db/DbTransaction.h"
#include "db/SqlText.h"
#include "platform/Prompt.h"
#include "relay/RelayRecordChecks.h"
#include "relay/RelayRecords.h"
#include "config/SessionState.h"

#include <algorithm>

namespace norva {

namespace {

// A figure of the list ("#,0") as plain digits ("0"); text that is no number stays as it is.
QString plainDigits(const QString &listText)
{
    QString text = listText.trimmed();
    text.remove(u',');
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? QString::number(value) : text;
}

// A run's records as they are written: its frame built here, the detail records as the server reads them.
struct RunRecords {
    QString start;
    QString header;
    QString trailer;

    CmsFileVerdict check(const QString &fileType, const ResultSet &details) const
    {
        QStringList records{start, header};
        for (const ResultSet::Row &row : details.rows())
            records << row.front().text();
        records << trailer;
        return checkRelayRun(fileType, records);
    }
};

}  // namespace

RelaySender::RelaySender(Database &db, Prompt &prompt, const SessionState &session, const QString &relayConstant)
    : m_db(db), m_prompt(prompt), m_session(session), m_relayConstant(relayConstant)
{
}

QString RelaySender::nothingCheckedMessage()
{
    return QStringLiteral("선택한 파일이 없습니다.");
}

QString RelaySender::alreadySentMessage()
{
    return QStringLiteral("이미 전송한 파일입니다. 잘못된 파일인 경우 1599-0101 연락바랍니다.");
}

QString RelaySender::resendQuestion()
{
    return QStringLiteral("이미 전송한 파일입니다. 재 전송 하시겠습니까?");
}

RelaySender::~RelaySender() = default;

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
        const Earlier earlier = checkEarlierRun(item.text(ColFileName).mid(2));
        if (earlier == Earlier::Stop)
            return 0;
        const std::optional<qint64> run = sendRun(item, earlier == Earlier::Replace);
        if (!run)
            return 0;
        lastRun = *run;
    }
    return lastRun;
}

// A run the relay would refuse (a record of the wrong width, a number that is no number, a header that
// miscounts its details) is not committed: the user is shown its problems with nothing held, and it is
// written again only on Yes (default No).
std::optional<qint64> RelaySender::sendRun(const RelayRow &item, bool replacesRun)
{
    const RunWrite checked = writeRun(item, replacesRun, RecordCheck::WhileWriting);
    if (checked.committed)
        return checked.run;
    if (!m_prompt.askDefaultNo(validationText::relaySendAnywayQuestion(item.text(ColFileName), checked.verdict)))
        return std::nullopt;
    return writeRun(item, replacesRun, RecordCheck::None).run;
}

Database *RelaySender::recordReader()
{
    if (!m_readerTried) {
        m_readerTried = true;
        m_reader = m_db.openCompanion();
    }
    return m_reader.get();
}

QString RelaySender::runFilter(const QString &relayFileName) const
{
    return QStringLiteral(" where filename=") + sqlQuoted(relayFileName) + QStringLiteral(" and  id=") +
           sqlQuoted(m_session.OrgCode);
}

RelaySender::Earlier RelaySender::checkEarlierRun(const QString &relayFileName)
{
    const ResultSet earlier =
        m_db.DbQuery(QStringLiteral(" select inx from rlay.filerun") + runFilter(relayFileName));
    if (earlier.rowCount() == 0)
        return Earlier::None;
    if (!m_session.AdminMode) {
        m_prompt.inform(alreadySentMessage());
        return Earlier::Stop;
    }
    return m_prompt.ask(resendQuestion()) ? Earlier::Replace : Earlier::Stop;
}

RelaySender::RunWrite RelaySender::writeRun(const RelayRow &item, bool replacesRun, RecordCheck check)
{
    const QString fileName = item.text(ColFileName);
    const QString relayFileName = fileName.mid(2);
    const QString fileType = fileName.mid(2, 2);
    const QString fileDate = fileName.mid(4);

    // Rows are numbered here rather than by the server, so the lock keeps every run's numbers one unbroken
    // range until the commit; other senders wait at it.
    DbNamedLock numbering(m_db, QStringLiteral("rlay.filedetail"));
    DbTransaction transaction(m_db);
    if (replacesRun)
        m_db.DbExecute(QStringLiteral("delete from rlay.filerun") + runFilter(relayFileName));
    m_db.DbExecute(QStringLiteral(" insert into rlay.filerun (`filename`,`filediv`,`id`,`company`,`stat`,`senddate`,"
                                  "`recvdate`) values (") +
                   sqlQuoted(relayFileName) + QStringLiteral(", ") + sqlQuoted(fileType) + QStringLiteral(", ") +
                   sqlQuoted(m_session.OrgCode) + QStringLiteral(", ") + sqlQuoted(m_session.CompanyName) +
                   QStringLiteral(", '0', ") + sqlQuoted(item.text(ColSendDate)) + QStringLiteral(", ") +
                   sqlQuoted(item.text(ColReceiveDate)) + QStringLiteral(") "));
    RunWrite write;
    write.run = m_db.DbQuery(QStringLiteral("select last_insert_id();")).field(0).toInt64();

    if (fileType == QStringLiteral("13") || fileType == QStringLiteral("21")) {
        const RunRecords records{relayStartRecord(m_senderBlock, fileType, fileDate),
                                 relayHeaderRecord(m_session.OrgCode, fileType, plainDigits(item.text(ColCount)),
                                                   plainDigits(item.text(ColAmount))),
                                 relayTrailerRecord(m_session.OrgCode)};
        const QString orgDb = orgDatabase(m_session.OrgDbIndex);
        const QString detailQuery = relayDetailQuery(fileType, m_session.OrgCode, orgDb, fileDate);
        // The server numbers the first record itself; the rest go on from its number. (A table's counter as
        // information_schema shows it may be a cached figure on some servers.)
        m_db.DbExecute(relayOpeningStatement(write.run, records.start));
        qint64 next = m_db.DbQuery(QStringLiteral("select last_insert_id();")).field(0).toInt64();
        m_db.DbExecute(relayEndMarkStatement(next++));
        m_db.DbExecute(relayFrameStatement(write.run, next++, records.header));
        m_db.DbExecute(relayNumberingStatement(next));
        std::optional<CmsFileVerdict> verdict;
        {
            // The same records are read and checked on a second connection while the server writes them,
            // so the check costs no time of its own.
            DbRunningStatement details(
                m_db, relayDetailStatement(fileType, write.run, m_session.OrgCode, orgDb, fileDate));
            if (check == RecordCheck::WhileWriting) {
                if (Database *reader = recordReader()) {
                    if (const std::optional<ResultSet> rows = reader->tryQuery(detailQuery))
                        verdict = records.check(fileType, *rows);
                    else
                        m_reader.reset();  // read below instead
                }
            }
            details.finish();
        }
        next += m_db.DbQuery(QStringLiteral("select row_count()")).field(0).toInt64();
        // Without a second connection the records are read here, inside the run's transaction.
        if (check == RecordCheck::WhileWriting && !verdict)
            verdict = records.check(fileType, m_db.DbQuery(detailQuery));
        if (verdict && !verdict->passed()) {
            write.verdict = *verdict;
            return write;  // rolled back, the lock released
        }
        m_db.DbExecute(relayFrameStatement(write.run, next, records.trailer));
    }
    m_db.DbExecute(QStringLiteral("update rlay.filerun set stat='1' where inx=") + QString::number(write.run));
    transaction.commit();
    write.committed = true;
    return write;
}

}  // namespace norva
