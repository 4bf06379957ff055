#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace kftccentre {

// The fixed-length CMS record files as the centre reads and writes them: "EB" + type + MMDD names,
// records of 120 bytes (types 11 to 14) or 150 bytes (21, 22), header "H" first, data records "R",
// trailer "T" last. Record lengths and every field's place come from the client's record layouts
// (cmsfiles/CmsRecordLayout.h), except the header date, which headerDate reads at its fixed place with the
// centre's own check; a sent file is judged by the client's own checks, so what the client passes the centre
// accepts.

// True for "EB" + one of the six types + a valid-looking MMDD; such a name is safe inside a path.
bool isCmsFileName(const QString &name);
QString typeOf(const QString &name);  // "13" for EB130609
// True for the files an institution sends: EB12, EB13 and EB21 under a CMS file name.
bool isSendableName(const QString &name);

struct FileFacts {
    int status = 8;        // send status: 8 done, 2 total error, 3 verification error, 4 data error
    QString message;       // empty when done
    QString fileDate;      // yyyymmdd from the header, empty when unreadable
    qint64 totalCount = 0;
    qint64 totalAmount = 0;
};

// The centre's judgement of a file sent as `name` by the institution `orgCode`: the client's checks, the
// first problem turned into a send status and message.
FileFacts judge(const QByteArray &bytes, const QString &name, const QString &orgCode);

// The header date as yyyymmdd (two-digit years 00-29 are 20xx), or empty.
QString headerDate(const QByteArray &bytes);

// The trailer's total count and amount (0 when unreadable), without judging the file.
FileFacts trailerFacts(const QByteArray &bytes, const QString &name);

// A file of `records` data records that passes the client's checks. Data records carry serial numbers 1, 2, …,
// the organisation code, the file date as application date, a payer number, bank code 004, an account and a
// registration number; registrations are all new (kind "1"), debits ask 10,000 won times the serial number.
QByteArray buildFile(const QString &name, const QDate &date, const QString &orgCode, int records);

// The answer to a request file: EB13 gives EB14, EB21 gives EB22, same date; the last `refused` data
// records carry the result code "1001", the others "0000". For EB22 the trailer's
// full-debit count and amount count only the accepted records.
QByteArray answerFile(const QByteArray &request, const QString &answerName, int refused, qint64 *acceptedCount,
                      qint64 *acceptedAmount);

}  // namespace kftccentre
