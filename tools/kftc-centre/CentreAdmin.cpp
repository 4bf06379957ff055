/*
 * Carries out the preparation tool's changes to a centre folder: offering a file to be received,
 * answering an accepted EB13 or EB21 send, recording a send as if it had been made, and giving a
 * send another status. Each entry checks its input first and returns the first error text, so
 * nothing is written after a refusal. offerFile is also the write path answerSentFile uses for its
 * answer, which then writes its own deposit notice. latestSend picks among the folder's send
 * records, and depositNotice builds the Receipt saved under an EB22 name.
 */
#include "CentreAdmin.h"

#include "CentreSession.h"
#include "CmsRecords.h"

#include <QDate>
#include <QDateTime>

namespace kftccentre {
namespace {

// The notice's fee is debitedCount times this value, e.g. 12 debits give a fee of 1800.
constexpr qint64 kFeePerDebit = 150;

// KFTC deposits the next day, less the bank's fee for each debit.
Receipt depositNotice(const QDate &processing, qint64 billedCount, qint64 billedAmount, qint64 debitedCount,
                      qint64 debitedAmount)
{
    // The deposit date is the processing date plus one day in yyyyMMdd, with addDays rolling over
    // month and year ends. An invalid processing date gives an invalid date, whose text is empty.
    return {QStringLiteral("국민은행"), processing.addDays(1).toString(QStringLiteral("yyyyMMdd")), billedCount,
            billedAmount, debitedCount, debitedAmount, debitedCount * kFeePerDebit};
}

// Scans every send record and keeps the one with the greatest time text for this name; an empty
// fileDate accepts any date. The times are fixed-width digit stamps, so text order is time order.
// On equal stamps the strict comparison keeps the first record in folder order.
std::optional<SentFile> latestSend(const CentreFolder &centre, const QString &name, const QString &fileDate = {})
{
    std::optional<SentFile> latest;
    for (const SentFile &sent : centre.sentFiles()) {
        if (sent.name == name && (fileDate.isEmpty() || sent.fileDate == fileDate) && (!latest || sent.time > latest->time))
            latest = sent;
    }
    return latest;
}

}  // namespace

bool isSendStatus(int status)
{
    return (status >= 0 && status <= 11) || status == 77;
}

QString offerFile(CentreFolder &centre, const QString &name, const QByteArray &bytes, const QString &status)
{
    if (!isCmsFileName(name))
        return QStringLiteral("not a CMS file name: ") + name;
    if (status != u"06" && status != u"08" && !(status == u"09" && typeOf(name) == u"11"))
        return QStringLiteral("status must be 06, 08 or 09 (09 for EB11 only): ") + status;
    // An empty file date from the trailer facts means the header is unreadable, and the file is
    // refused before anything is written.
    const FileFacts facts = trailerFacts(bytes, name);
    if (facts.fileDate.isEmpty())
        return QStringLiteral("the header of ") + name + QStringLiteral(" holds no valid date");
    WaitingFile file;
    file.name = name;
    file.fileDate = facts.fileDate;
    file.status = status;
    file.size = bytes.size();
    file.totalCount = facts.totalCount;
    file.totalAmount = facts.totalAmount;
    // Bytes and record go under the same name-date key, so offering the same name and date again
    // writes to the same files.
    if (!centre.saveWaiting(file, &bytes))
        return QStringLiteral("cannot write the centre's copy of ") + name;
    // An existing notice is kept. Only the first offer of an EB22 gets the notice that counts
    // every record as debited.
    if (typeOf(name) == u"22" && !centre.receipt(name)) {
        const QDate processing = QDate::fromString(facts.fileDate, QStringLiteral("yyyyMMdd"));
        if (!centre.saveReceipt(name, depositNotice(processing, facts.totalCount, facts.totalAmount, facts.totalCount,
                                                    facts.totalAmount)))
            return QStringLiteral("cannot write the deposit notice of ") + name;
    }
    return {};
}

QString answerSentFile(CentreFolder &centre, const QString &requestName, const QString &fileDate, int refused)
{
    const QString type = typeOf(requestName);
    if (type != u"13" && type != u"21")
        return QStringLiteral("only EB13 and EB21 files are answered: ") + requestName;
    // Only the latest send of that name, and of that date if one is given, counts. It must carry
    // status 8, so an earlier accepted send hidden behind a later send with another status is not
    // answered.
    const std::optional<SentFile> request = latestSend(centre, requestName, fileDate);
    if (!request || request->status != 8)
        return QStringLiteral("no accepted send of ") + requestName;
    // refused may be anything from 0 to the request's record count. answerFile reports the
    // accepted count and amount through the two out-values.
    if (refused < 0 || refused > request->totalCount)
        return QStringLiteral("cannot refuse %1 of %2 records").arg(refused).arg(request->totalCount);

    // Everything after the four-letter prefix is kept, so an EB13 name becomes the EB14 name with
    // the same rest, and an EB21 name becomes the matching EB22 name.
    const QString answerName = (type == u"13" ? QStringLiteral("EB14") : QStringLiteral("EB22")) + requestName.mid(4);
    qint64 acceptedCount = 0, acceptedAmount = 0;
    const QByteArray answer = answerFile(centre.sentBytes(*request), answerName, refused, &acceptedCount, &acceptedAmount);
    // The answer is offered as waiting (06). For an EB22 this may already save a notice that
    // counts every record as debited; the notice below writes to the same path with the accepted
    // figures.
    if (const QString error = offerFile(centre, answerName, answer, QStringLiteral("06")); !error.isEmpty())
        return error;
    if (type == u"21") {
        // The notice is dated from the request's processing date. It bills every requested record
        // but debits only the accepted ones, so the fee counts accepted records alone.
        const QDate processing = QDate::fromString(request->fileDate, QStringLiteral("yyyyMMdd"));
        if (!centre.saveReceipt(answerName, depositNotice(processing, request->totalCount, request->totalAmount,
                                                          acceptedCount, acceptedAmount)))
            return QStringLiteral("cannot write the deposit notice of ") + answerName;
    }
    return {};
}

QString recordSentFile(CentreFolder &centre, const QString &name, const QByteArray &bytes, int status)
{
    if (!isSendableName(name))
        return QStringLiteral("only EB12, EB13 and EB21 files are sent: ") + name;
    if (!isSendStatus(status))
        return QStringLiteral("unknown send status: %1").arg(status);
    const FileFacts facts = trailerFacts(bytes, name);
    if (facts.fileDate.isEmpty())
        return QStringLiteral("the header of ") + name + QStringLiteral(" holds no valid date");
    // The record is stamped with the current time, which makes it the latest for latestSend;
    // message and remaining start empty.
    const SentFile sent{name, facts.fileDate, status, {}, CentreSession::stamp(QDateTime::currentDateTime()),
                        bytes.size(), facts.totalCount, facts.totalAmount, {}};
    return centre.saveSent(sent, &bytes) ? QString() : QStringLiteral("cannot write the centre's copy of ") + name;
}

QString setSendStatus(CentreFolder &centre, const QString &name, int status, const QString &message)
{
    if (!isSendStatus(status))
        return QStringLiteral("unknown send status: %1").arg(status);
    // A name that is not a CMS file name is treated as having no send, and the folder is not
    // scanned.
    std::optional<SentFile> sent = isCmsFileName(name) ? latestSend(centre, name) : std::nullopt;
    if (!sent)
        return QStringLiteral("no send of ") + name;
    // Only the record is rewritten, with no bytes, so the stored copy of the file stays as it was.
    sent->status = status;
    sent->message = message;
    return centre.saveSent(*sent) ? QString() : QStringLiteral("cannot write the send record of ") + name;
}

}  // namespace kftccentre
