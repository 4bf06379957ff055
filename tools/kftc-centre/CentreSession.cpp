/*
 * Plays the centre's side of one institution's session over a CentreFolder. init checks the
 * organisation code and password and prepares the folder. After that, the other methods read or
 * rewrite the sent, waiting, receipt, limit and account records that the folder keeps. The list
 * methods pick records by a yyyyMMdd period and turn each into a row of strings. send, cancel and
 * receive change a record's status and save it back, and type 21 sends and cancels also move the
 * folder's billed amount. The methods that read records dereference m_folder, so init must have
 * succeeded before any of them is called.
 */
#include "CentreSession.h"

#include "CmsRecords.h"

#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kftccentre {
namespace {

// Stands in for a missing file date. It sorts before every real yyyyMMdd date, so an undated file
// falls outside any period that starts at a real date.
const QString kNoDate = QStringLiteral("00000000");

bool inPeriod(const QString &date, const QString &fromDate, const QString &toDate)
{
    // Compares plain strings. This is correct only because both sides are 8-digit yyyyMMdd
    // strings, whose text order matches date order. Both ends of the period are included.
    return date >= fromDate && date <= toDate;
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

QString n(qint64 value)
{
    return QString::number(value);
}

QString orNoDate(const QString &date)
{
    return date.isEmpty() ? kNoDate : date;
}

// Send statuses: done (8, 9), failed (0, 2, 3, 4, 5, 10), still open (1, 6, 7, 11) and cancelled (77).
bool doneStatus(int status)
{
    return status == 8 || status == 9;
}

// Open statuses (1, 6, 7, 11) and cancelled (77) match neither this nor doneStatus, so sendResults
// reports zeros for both sides for them.
bool failedStatus(int status)
{
    return status == 0 || (status >= 2 && status <= 5) || status == 10;
}

}  // namespace

bool CentreSession::canCancel(const SentFile &file) const
{
    const QDate date = QDate::fromString(file.fileDate, QStringLiteral("yyyyMMdd"));
    // The cancel window includes its last day: with cancelDays 3, a file dated day D can still be
    // cancelled on day D+3 but not on D+4. An unparsable file date is never cancellable.
    return file.status == 8 && date.isValid()
           && date.addDays(m_folder->cancelDays()).toString(QStringLiteral("yyyyMMdd")) >= today();
}

CallResult CentreSession::init(const QString &centreFolder, const QString &workFolder, const QString &orgCode,
                               const QString &password)
{
    // Cleared first, so any failed check below leaves the session uninitialised and initialised()
    // returns false.
    m_folder.reset();
    if (centreFolder.isEmpty())
        return CallResult::fail(kInternal, QStringLiteral("테스트센터 폴더가 설정되어 있지 않습니다."));
    // The code must be exactly 10 characters once surrounding spaces are removed. The password is
    // only checked for being non-empty and is never stored.
    if (orgCode.trimmed().size() != 10)
        return CallResult::fail(kBadArgument, QStringLiteral("이용기관코드 오류입니다."));
    if (password.trimmed().isEmpty())
        return CallResult::fail(kBadArgument, QStringLiteral("송수신 비밀번호가 없습니다."));
    CentreFolder folder(centreFolder);
    QString error;
    if (!folder.prepare(&error))
        return CallResult::fail(kInternal, error);
    m_folder = folder;
    m_workFolder = workFolder;
    m_orgCode = orgCode.trimmed();
    // Service requests from an earlier session are dropped so they cannot be answered under the
    // new one.
    m_requests.clear();
    return {};
}

ListRecords CentreSession::sendResults(const QString &fromDate, const QString &toDate) const
{
    ListRecords records;
    for (const SentFile &f : m_folder->sentFiles()) {
        if (!inPeriod(f.fileDate, fromDate, toDate))
            continue;
        const bool done = doneStatus(f.status);
        const bool failed = failedStatus(f.status);
        // Each row has twelve columns. A done file counts fully in the processed columns and a
        // failed file in the error columns with flag Y. For example, status 3 with 10 records and
        // amount 5000 gives 0, 0, 10, 5000, Y. Status 77 gives zeros on both sides and N.
        records.append({f.name, typeOf(f.name), n(f.status), n(f.totalCount), n(f.totalAmount),
                        n(done ? f.totalCount : 0), n(done ? f.totalAmount : 0), n(failed ? f.totalCount : 0),
                        n(failed ? f.totalAmount : 0), failed ? QStringLiteral("Y") : QStringLiteral("N"), f.message,
                        f.time});
    }
    return records;
}

ListRecords CentreSession::cancellable(const QString &fromDate, const QString &toDate) const
{
    ListRecords records;
    for (const SentFile &f : m_folder->sentFiles()) {
        if (canCancel(f) && inPeriod(f.fileDate, fromDate, toDate))
            records.append({f.name, QStringLiteral("sent/") + f.name + u'-' + f.fileDate, f.fileDate, n(f.size),
                            n(f.status), n(f.totalCount), n(f.totalAmount), n(f.totalCount), n(f.totalAmount), f.time});
    }
    return records;
}

ListRecords CentreSession::receivable(const QString &fromDate, const QString &toDate, char filter) const
{
    ListRecords records;
    for (const WaitingFile &f : m_folder->waitingFiles()) {
        // Filter 'M' keeps only status 06 and 'E' keeps only 09. Any other character keeps every
        // waiting file.
        const bool chosen = filter == 'M'   ? f.status == u"06"
                            : filter == 'E' ? f.status == u"09"
                                            : true;
        if (chosen && inPeriod(f.fileDate, fromDate, toDate))
            records.append({f.name, QStringLiteral("waiting/") + f.name + u'-' + f.fileDate, f.fileDate, n(f.size),
                            f.status, n(f.totalCount), n(f.totalAmount), n(f.partCount), n(f.partAmount),
                            f.receivedTime});
    }
    return records;
}

ListRecords CentreSession::reverseReceivable(const QString &fromDate, const QString &toDate) const
{
    ListRecords records;
    for (const WaitingFile &f : m_folder->waitingFiles()) {
        // Only files already received (status 08, which receive sets) can be received again in
        // reverse. Their full totals fill the part columns.
        if (f.status == u"08" && inPeriod(f.fileDate, fromDate, toDate))
            records.append({f.name, QStringLiteral("waiting/") + f.name + u'-' + f.fileDate, f.fileDate, n(f.size),
                            f.status, n(f.totalCount), n(f.totalAmount), n(f.totalCount), n(f.totalAmount),
                            f.receivedTime});
    }
    return records;
}

CallResult CentreSession::send(const QString &path, qint64 size, QString *reply)
{
    const QString name = QFileInfo(path).fileName();
    if (!isSendableName(name))
        return CallResult::fail(kBadArgument, QStringLiteral("송신할 수 없는 파일입니다. (%1)").arg(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CallResult::fail(kNotFound, QStringLiteral("파일을 찾을 수 없습니다. (%1)").arg(path));
    const QByteArray bytes = file.readAll();
    // The caller's size must equal the byte count read, which guards against a file that is short
    // or still growing.
    if (bytes.size() != size)
        return CallResult::fail(kBadArgument, QStringLiteral("파일크기가 일치하지 않습니다. (%1/%2)").arg(size).arg(bytes.size()));
    const FileFacts facts = judge(bytes, name, m_orgCode);
    const QString fileDate = orNoDate(facts.fileDate);
    // Only an earlier accepted send (status 8) of the same name and date blocks this one. A send
    // that failed or is still open may be repeated.
    if (const auto earlier = m_folder->sent(name, fileDate); earlier && earlier->status == 8)
        return CallResult::fail(kAlreadySent, QStringLiteral("이미 송신된 파일입니다. (%1)").arg(name));

    SentFile sent{name, fileDate, facts.status, facts.message, stamp(QDateTime::currentDateTime()),
                  bytes.size(), facts.totalCount, facts.totalAmount, {}};
    // Type 21 draws on the monthly limit, and only an accepted file is added to the billed amount.
    // For example, limit 50,000,000, billed 10,000,000 and an accepted 2,000,000 leave remaining
    // 38,000,000. A refused file reports the remainder unchanged.
    if (typeOf(name) == u"21") {
        qint64 billed = m_folder->billedAmount();
        if (facts.status == 8) {
            billed += facts.totalAmount;
            m_folder->setLimit(m_folder->monthLimit(), billed);
        }
        sent.remaining = n(m_folder->monthLimit() - billed);
    }
    if (!m_folder->saveSent(sent, &bytes))
        return CallResult::fail(kInternal, QStringLiteral("송신파일을 보관할 수 없습니다. (%1)").arg(name));
    *reply = name + u'|' + sent.time;
    return {};
}

CallResult CentreSession::result(const QString &fileDate, const QString &name, QStringList *fields) const
{
    // An empty date is looked up as 00000000, the same key send stores for undated files.
    const auto sent = m_folder->sent(name, orNoDate(fileDate));
    if (!isCmsFileName(name) || !sent)
        return CallResult::fail(kNotFound, QStringLiteral("송신내역이 없습니다. (%1 %2)").arg(name, fileDate));
    *fields = {sent->name, n(sent->status), sent->message, sent->time, typeOf(sent->name), sent->remaining};
    return {};
}

CallResult CentreSession::cancel(const QString &fileDate, const QString &name, QString *reply)
{
    auto sent = m_folder->sent(name, fileDate);
    if (!isCmsFileName(name) || !sent)
        return CallResult::fail(kNotFound, QStringLiteral("송신내역이 없습니다. (%1 %2)").arg(name, fileDate));
    if (!canCancel(*sent))
        return CallResult::fail(kNotCancellable, QStringLiteral("송신취소할 수 없는 파일입니다. (%1)").arg(name));
    // Gives back the amount that send added for an accepted type 21 file, before the status
    // changes.
    if (typeOf(name) == u"21")
        m_folder->setLimit(m_folder->monthLimit(), m_folder->billedAmount() - sent->totalAmount);
    // Status 77 fails canCancel, so a second cancel of the same file returns kNotCancellable.
    sent->status = 77;
    sent->message = QStringLiteral("송신취소");
    if (!m_folder->saveSent(*sent))
        return CallResult::fail(kInternal, QStringLiteral("송신취소를 기록할 수 없습니다. (%1)").arg(name));
    *reply = name + QStringLiteral("|77");
    return {};
}

CallResult CentreSession::receive(ReceiveKind kind, const QString &name, const QString &fileDate, qint64 *size,
                                  QString *reply)
{
    auto waiting = m_folder->waiting(name, fileDate);
    if (!isCmsFileName(name) || !waiting)
        return CallResult::fail(kNotFound, QStringLiteral("수신할 파일이 없습니다. (%1 %2)").arg(name, fileDate));
    // Normal receive takes any status except 09, Expired takes only 09, and Reverse takes only 08.
    const bool expired = waiting->status == u"09";
    if (kind == ReceiveKind::Normal && expired)
        return CallResult::fail(kBadArgument, QStringLiteral("기간이 만료된 파일입니다. (%1)").arg(name));
    if (kind == ReceiveKind::Expired && !expired)
        return CallResult::fail(kBadArgument, QStringLiteral("기간만료 파일이 아닙니다. (%1)").arg(name));
    if (kind == ReceiveKind::Reverse && waiting->status != u"08")
        return CallResult::fail(kBadArgument, QStringLiteral("역수신할 수 없는 파일입니다. (%1)").arg(name));

    // The file goes under the work folder, in a subfolder named by the first four characters of
    // its name.
    const QString folder = m_workFolder + u'/' + name.left(4);
    const QString target = folder + u'/' + name;
    const QByteArray bytes = m_folder->waitingBytes(*waiting);
    if (!QDir().mkpath(folder))
        return CallResult::fail(kInternal, QStringLiteral("폴더를 만들 수 없습니다. (%1)").arg(folder));
    if (const norva::WriteResult written = norva::writeFileSafely(target, bytes); !written)
        return CallResult::fail(kInternal, QStringLiteral("파일을 쓸 수 없습니다. (%1) %2").arg(target, written.error));
    // Marking the file 08 with a received time moves it into reverseReceivable's list. size and
    // reply are set only once everything has succeeded.
    waiting->status = QStringLiteral("08");
    waiting->receivedTime = stamp(QDateTime::currentDateTime());
    if (!m_folder->saveWaiting(*waiting))
        return CallResult::fail(kInternal, QStringLiteral("수신상태를 기록할 수 없습니다. (%1)").arg(name));
    *size = bytes.size();
    *reply = target;
    return {};
}

CallResult CentreSession::receipt(const QString &name, Receipt *receipt) const
{
    // A name that fails the CMS name check is treated as not found without touching the folder.
    const auto found = isCmsFileName(name) ? m_folder->receipt(name) : std::nullopt;
    if (!found)
        return CallResult::fail(kNotFound, QStringLiteral("입금 통지 내역이 없습니다. (%1)").arg(name));
    *receipt = *found;
    return {};
}

CallResult CentreSession::serviceRequest(char kind, const QString &bankCode, const QString &accountNo,
                                         QString *reply)
{
    if (kind != '2' && kind != '3' && kind != '4')
        return CallResult::fail(kBadArgument, QStringLiteral("요청구분 오류입니다."));
    if (bankCode.trimmed().isEmpty() || accountNo.trimmed().isEmpty())
        return CallResult::fail(kBadArgument, QStringLiteral("은행코드와 계좌번호가 필요합니다."));
    // One pending request is kept per kind, so a second request of the same kind replaces the
    // first.
    m_requests.insert(kind, {bankCode, accountNo});
    *reply = QStringLiteral("REQ") + stamp(QDateTime::currentDateTime());
    return {};
}

CallResult CentreSession::serviceResponse(char kind, QString *text, QString *code, QString *message)
{
    if (!m_requests.contains(kind))
        return CallResult::fail(kNoRequest, QStringLiteral("요청 내역이 없습니다."));
    // take removes the request, so each request yields exactly one response. Asking again returns
    // kNoRequest.
    const ServiceRequest request = m_requests.take(kind);
    const Account account = m_folder->account(request.bankCode, request.accountNo);
    // Kind 3 answers with type 51, kind 4 with 52 and kind 2 with 50.
    const QString type = kind == '3' ? QStringLiteral("51") : kind == '4' ? QStringLiteral("52") : QStringLiteral("50");
    *text = type + u'|' + account.holder;
    *code = account.responseCodeFor(kind);
    *message = *code == u"0000" ? QStringLiteral("정상처리") : QStringLiteral("처리불가");
    return {};
}

}  // namespace kftccentre
