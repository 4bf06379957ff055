/*
 * Validation helpers for the fields of a call request. Each returns a default CallResult when the
 * field is acceptable, or a kBadArgument failure whose message names the field and quotes the
 * offending value. firstFailure combines them; every check in its list has already run as an
 * argument, and the first one with a nonzero status is returned.
 */
#include "CallChecks.h"

#include "CmsRecords.h"

#include <QDate>

namespace kftccentre {
namespace {

// The only response timeout accepted.
constexpr qint32 kTimeout = 30000;

CallResult wrong(const QString &what, const QString &value)
{
    return CallResult::fail(kBadArgument, QStringLiteral("전문 오류: %1 (%2)").arg(what, value));
}

bool isDate(const QString &text)
{
    // Requires exactly 8 characters that also form a real calendar day in yyyyMMdd form.
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

}  // namespace

CallResult checkBusiness(const QString &business)
{
    return business == u"EA" ? CallResult{} : wrong(QStringLiteral("업무구분 오류입니다."), business);
}

CallResult checkTimeout(qint32 timeout)
{
    return timeout == kTimeout ? CallResult{} : wrong(QStringLiteral("응답대기시간 오류입니다."), QString::number(timeout));
}

CallResult checkIdentification(const QString &identification)
{
    return identification == u"QNTR005005" ? CallResult{}
                                            : wrong(QStringLiteral("프로그램 식별코드 오류입니다."), identification);
}

CallResult checkReserved(const QString &reserved)
{
    return reserved.isEmpty() ? CallResult{} : wrong(QStringLiteral("예비항목은 비어 있어야 합니다."), reserved);
}

CallResult checkOption(const QString &option)
{
    return option == u"0" ? CallResult{} : wrong(QStringLiteral("조회구분 오류입니다."), option);
}

CallResult checkPeriod(const QString &fromDate, const QString &toDate)
{
    // Comparing the strings orders the dates correctly because both are 8-digit yyyyMMdd; equal
    // dates pass.
    if (!isDate(fromDate) || !isDate(toDate) || fromDate > toDate)
        return wrong(QStringLiteral("조회기간 오류입니다."), fromDate + u'-' + toDate);
    return {};
}

CallResult checkFileDate(const QString &fileDate)
{
    return isDate(fileDate) ? CallResult{} : wrong(QStringLiteral("파일처리일자 오류입니다."), fileDate);
}

CallResult checkFileName(const QString &name)
{
    return isCmsFileName(name) ? CallResult{} : wrong(QStringLiteral("파일명 오류입니다."), name);
}

CallResult checkReceiveFilter(char filter)
{
    return filter == 'M' || filter == 'E' || filter == 'A'
               ? CallResult{}
               : wrong(QStringLiteral("수신조회구분 오류입니다."), QString(QLatin1Char(filter)));
}

CallResult checkServiceKind(char kind)
{
    return kind == '2' || kind == '3' || kind == '4' ? CallResult{}
                                                     : wrong(QStringLiteral("요청구분 오류입니다."), QString(QLatin1Char(kind)));
}

CallResult checkPayerNumber(char kind, const QString &payerNo)
{
    // Kinds 3 and 4 need a payer number; kind 2 may leave it empty.
    if ((kind == '3' || kind == '4') && payerNo.isEmpty())
        return wrong(QStringLiteral("납부자번호가 없습니다."), QString(QLatin1Char(kind)));
    return {};
}

CallResult checkClearedReply(const char *reply)
{
    // A null pointer fails as well as a buffer that does not start with a terminator.
    return reply && reply[0] == '\0' ? CallResult{} : wrong(QStringLiteral("응답버퍼가 비어 있지 않습니다."), QString());
}

CallResult firstFailure(std::initializer_list<CallResult> checks)
{
    for (const CallResult &check : checks) {
        // A nonzero status marks a failure; a default CallResult counts as success.
        if (check.status)
            return check;
    }
    return {};
}

}  // namespace kftccentre
