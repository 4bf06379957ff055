#pragma once

#include "cmsfiles/CmsFileValidation.h"

#include <QString>

namespace norva {

// Every text the file checks show to a person: the problem values, a problem's line, the list before a
// send and the refusal of a file that is no CMS file. In one place so the window and the companion speak
// alike.
namespace validationText {

// Reasons a file is not a CMS file at all.
QString notCmsName();
QString tooShort(int recordLength);
QString notCmsRecord();

// Field names of checks that span more than one field.
QString fileSizeField();
QString recordCountField();
QString registrationKindsField();

// Values in a problem.
QString bytes(qint64 size);
QString multipleOf(int recordLength);
QString atLeastHeaderAndTrailer();
QString recordKind(char marker);  // "H (헤더)"
QString digits(int width);        // "숫자 8자리"
QString fieldValue(const QString &text);  // "(공백)" for a blank field
QString amountSumOutOfRange();            // in place of a sum too large to compute

// "3번 레코드 일련번호 : 00000005 (올바른 값 : 00000003)"; the file as a whole for record 0.
QString problemLine(const CmsProblem &problem);
// "3건", or "1000건 이상" when the check stopped with its list full.
QString problemCount(const CmsFileVerdict &verdict);
// The first `limit` problem lines, then how many more there are.
QString problemList(const CmsFileVerdict &verdict, qsizetype limit);
// The same for the notes, under a line that says why they are no problems.
QString noteList(const CmsFileVerdict &verdict, qsizetype limit);

// Asked before a file with problems is sent; the default answer is not to send.
QString sendAnywayQuestion(const QString &name, const CmsFileVerdict &verdict);
QString notCmsFileRefusal(const QString &name, const QString &reason);
// Asked before a relay run whose records have problems is written; the default answer is not to send.
QString relaySendAnywayQuestion(const QString &name, const CmsFileVerdict &verdict);
// Checks of relay records.
QString recordWidthField();
QString characters(qint64 count);
QString atLeastRelayFrame();
// A file that cannot be read: what to check, then the system's reason.
QString unreadableFile(const QString &name, const QString &reason);

}  // namespace validationText
}  // namespace norva
