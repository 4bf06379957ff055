/*
 * Runs one real-time additional-service request from the window's service fields and then updates
 * the member from the answer. request() checks the fields with ServiceRefusal, then calls
 * AdditionalServiceReq, waits a fixed time, and reads AdditionalServiceRes. It shows the result
 * box, writes the member change and history through recordAnswer, and reloads the member. The
 * prompt, database, session and event pump all come from m_state's seams, and the module comes
 * from m_state. The answer call only follows a request call that m_state.succeeded accepted.
 */
#include "kftc/AdditionalService.h"

#include "db/CentralConnection.h"
#include "db/Database.h"
#include "db/ProcessLog.h"
#include "kftc/KftcFormats.h"
#include "kftc/KftcModule.h"
#include "kftc/KftcWindowState.h"
#include "platform/AppControl.h"
#include "platform/Prompt.h"
#include "config/SessionState.h"

#include <QDateTime>

namespace norva {

std::optional<MemberFields> AdditionalService::request(const ServiceRequest &fields)
{
    ServiceRequest request = fields;
    // The copy carries the bank code in threeDigitBankCode's form, and the refusal check, the
    // module call and the result box all read this copy rather than the caller's fields.
    request.bankCode = threeDigitBankCode(fields.bankCode);
    Prompt &prompt = m_state.seams().prompt;
    // A refused request only shows its message: no progress text, no module call, no database
    // write.
    if (const auto refusal = ServiceRefusal(request)) {
        prompt.inform(*refusal, QStringLiteral("확인"));
        return std::nullopt;
    }
    m_state.showProgress(QStringLiteral("CMS 실시간 부가서비스 정보 조회 중입니다."));
    // ServiceRefusal has already turned away ServiceKind::None, so only '2', '3' or '4' reach the
    // module here.
    const char kind = serviceKindCode(request.kind);
    QString receipt;
    if (!m_state.succeeded(m_state.module().AdditionalServiceReq(kind, request.bankCode, request.account,
                                                                 request.payerNo, request.socialNo, &receipt),
                           QStringLiteral("CMS 실시간 부가서비스 요청")))
        return std::nullopt;
    // The wait runs the same length whatever the module does: 21 rounds of 500 ms, about 10.5
    // seconds, pumping events between sleeps.
    waitForTheAnswer();

    // The payer number goes in; the module writes back the transaction type, "|" and the real name.
    QString reply = request.payerNo, code, message;
    // code is filled by the call itself, so the failure title shows whatever response code the
    // module wrote before failing.
    if (!m_state.succeeded(m_state.module().AdditionalServiceRes(kind, &reply, &code, &message),
                           QStringLiteral("CMS 실시간 부가서비스 결과 (응답코드:") + code + u')'))
        return std::nullopt;
    // The text before the first "|" is the transaction type and the rest is the real name. For
    // example, "51|X" gives type "51" and name "X"; a reply without "|" is all type and no name.
    const ServiceAnswer answer{reply.section(u'|', 0, 0).trimmed(), code,
                               AddServiceCodeText(m_state.seams().db, code)};
    prompt.inform(resultText(request, answer.transactionType, reply.section(u'|', 1).trimmed(), code, answer.responseText),
                  QStringLiteral("CMS 실시간 부가서비스 결과"));
    // The box is shown before anything is written, and a type other than "51" or "52" writes
    // nothing.
    recordAnswer(request, answer);
    // An empty payer number passes ServiceRefusal only for a holder inquiry, and there is no
    // member to reload then.
    if (request.payerNo.isEmpty())
        return std::nullopt;
    // The reload runs after recordAnswer, so the fields show the member as the update just left
    // it.
    return LoadMember(m_state.seams().db, m_state.seams().session.OrgDbIndex, request.payerNo);
}

void AdditionalService::waitForTheAnswer()
{
    AppControl &app = m_state.seams().appControl;
    for (int round = 0; round < kWaitRounds; ++round) {
        app.pumpEvents();
        app.wait(kWaitMilliseconds);
    }
}

void AdditionalService::recordAnswer(const ServiceRequest &request, const ServiceAnswer &answer)
{
    const SessionState &session = m_state.seams().session;
    // memberChange gives nothing for any transaction type but "51" and "52", and then no row is
    // touched.
    const auto change = memberChange(session.OrgDbIndex, request, answer, serverMinute());
    if (!change)
        return;
    Database &db = m_state.seams().db;
    // The update and the history are run one after the other, and the history is written whatever
    // the update matched.
    db.DbExecute(change->update);
    db.DbExecute(change->history);
    // The process log is written only when LedraEnabled is exactly "L".
    if (session.LedraEnabled == u"L")
        WriteProcessLog(db, session.OrgDbIndex, change->processLog, 0);
}

// The server's clock as "yyyy-mm-dd hh:mm" (the session keeps it with a two-digit year).
QString AdditionalService::serverMinute()
{
    // DbServerNow is called first so that session.ServerDateTime holds the current server time
    // before it is read.
    DbServerNow(m_state.seams().db, m_state.seams().session);
    // A two-digit year read into the 1900s is lifted a century. For example, "24-05-01 10:30:00"
    // becomes 2024-05-01 and is returned as "2024-05-01 10:30", with the seconds dropped.
    const QDateTime now =
        PlainDateTime(m_state.seams().session.ServerDateTime, QStringLiteral("yy-MM-dd HH:mm:ss")).addYears(100);
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString AdditionalService::resultText(const ServiceRequest &request, const QString &type, const QString &realName,
                                      const QString &code, const QString &codeText)
{
    // The box has nine lines joined by newlines, and the module's transaction type appears in
    // parentheses after the kind's own text.
    return QStringList{QStringLiteral("거래구분 : ") + serviceKindText(request.kind) + u'(' + type + u')',
                       QStringLiteral("은행(코드) : ") + request.bankName + u'(' + request.bankCode + u')',
                       QStringLiteral("지정출금계좌번호 : ") + request.account,
                       QStringLiteral("납부자번호 : ") + request.payerNo,
                       QStringLiteral("고객명 : ") + request.userName,
                       QStringLiteral("계좌주민/사업자번호 : ") + request.socialNo,
                       QStringLiteral("고객실명 : ") + realName,
                       QStringLiteral("응답코드 : ") + code,
                       QStringLiteral("응답메세지 : ") + codeText}
        .join(u'\n');
}

}  // namespace norva
