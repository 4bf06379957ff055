#include "CentreAdmin.h"

#include "CmsRecords.h"

#include <QDate>

namespace kftccentre {

QString offerFile(CentreFolder &centre, const QString &name, const QByteArray &bytes, const QString &status)
{
    if (!isCmsFileName(name))
        return QStringLiteral("not a CMS file name: ") + name;
    if (status != u"06" && status != u"08" && !(status == u"09" && typeOf(name) == u"11"))
        return QStringLiteral("status must be 06, 08 or 09 (09 for EB11 only): ") + status;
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
    centre.saveWaiting(file, &bytes);
    return {};
}

QString answerSentFile(CentreFolder &centre, const QString &requestName, const QString &fileDate, int refused)
{
    const QString type = typeOf(requestName);
    if (type != u"13" && type != u"21")
        return QStringLiteral("only EB13 and EB21 files are answered: ") + requestName;
    std::optional<SentFile> request;
    for (const SentFile &sent : centre.sentFiles()) {
        if (sent.name == requestName && (fileDate.isEmpty() || sent.fileDate == fileDate)
            && (!request || sent.time > request->time))
            request = sent;
    }
    if (!request || request->status != 8)
        return QStringLiteral("no accepted send of ") + requestName;
    if (refused < 0 || refused > request->totalCount)
        return QStringLiteral("cannot refuse %1 of %2 records").arg(refused).arg(request->totalCount);

    const QString answerName = (type == u"13" ? QStringLiteral("EB14") : QStringLiteral("EB22")) + requestName.mid(4);
    qint64 acceptedCount = 0, acceptedAmount = 0;
    const QByteArray answer = answerFile(centre.sentBytes(*request), answerName, refused, &acceptedCount, &acceptedAmount);
    if (const QString error = offerFile(centre, answerName, answer, QStringLiteral("06")); !error.isEmpty())
        return error;
    if (type == u"21") {
        const QDate processing = QDate::fromString(request->fileDate, QStringLiteral("yyyyMMdd"));
        centre.saveReceipt(answerName, {QStringLiteral("국민은행"), processing.addDays(1).toString(QStringLiteral("yyyyMMdd")),
                                        request->totalCount, request->totalAmount, acceptedCount, acceptedAmount,
                                        acceptedCount * 150});
    }
    return {};
}

}  // namespace kftccentre
