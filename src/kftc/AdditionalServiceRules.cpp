/*
 * Holds the rules of the real-time additional service that need no module or database.
 * ServiceRefusal runs its checks in a fixed order: required fields, payer number, statuses, then
 * branch bank codes. The first check that fails gives the message. serviceKindCode and
 * serviceKindText turn the window's kind into the module's code and the box's text. memberChange
 * looks up the row for the answer's type and response code in outcomeOf's table. From that row it
 * builds the member update, the history insert and the process-log line, and AdditionalService
 * then runs them in that order.
 */
#include "kftc/AdditionalServiceRules.h"

#include "db/SqlText.h"
#include "kftc/MemberSearch.h"

#include <array>
#include <utility>

namespace norva {
namespace {

// These are the leading texts of the refusal messages for new registrations and cancellations; a
// reason is appended to each.
const QString kRegistration = QStringLiteral("[신규신청(출금이체신청등록)] 서비스 ");
const QString kCancellation = QStringLiteral("[해지신청(출금이체해지등록)] 서비스 ");

// This is an exact match against the list, and the service fields arrive trimmed.
bool oneOf(const QString &text, const QStringList &allowed)
{
    return allowed.contains(text);
}

// Each Outcome is one row of the answer table: memberChange joins set and where around the payer's
// index, and newStatus and logText go into the history and the log.
struct Outcome {
    QString set;          // after "update kam_<n>.member_user set ", before cms_error
    bool failed;          // cms_error keeps the response's text
    QString where;        // the rest, after the payer's quoted index
    QString newStatus;    // the history's closing text
    QString logText;
};

// The checks run in order, and the first match wins. Type "51" with "0000" and with "0016" both
// set cms_status 3. Only "0000" leaves cms_error empty, and only it narrows the match to
// cms_status<3. Any other "51" code sets 2. Every other type, which memberChange limits to "52",
// sets remove 2: with status 13 on "0000", or status 14 otherwise.
Outcome outcomeOf(const QString &type, const QString &code)
{
    // The two failed-registration rows share this condition, which also matches a member already
    // at cms_status 3.
    const QString registrationWhere = QStringLiteral(" and remove='1' and cms_status<=3");
    if (type == u"51" && code == u"0000")
        return {QStringLiteral("cms_status='3'"), false, QStringLiteral(" and remove='1' and cms_status<3"),
                QStringLiteral("(신규신청완료) 로 변경"), QStringLiteral("출금이체신청 정상완료, CMS상태 신규신청완료 수정")};
    if (type == u"51" && code == u"0016")
        return {QStringLiteral("cms_status='3'"), true, registrationWhere, QStringLiteral("(신규신청완료) 로 변경"),
                QStringLiteral("출금이체신청 실패, CMS상태 신규신청완료 수정")};
    if (type == u"51")
        return {QStringLiteral("cms_status='2'"), true, registrationWhere, QStringLiteral("(신규신청불능) 로 변경"),
                QStringLiteral("출금이체신청 실패, CMS상태 신규신청불능 수정")};
    if (code == u"0000")
        return {QStringLiteral("remove='2', cms_status='13'"), false,
                QStringLiteral(" and cms_status in ('3','7','8','11','12','14')"), QStringLiteral("(해지완료) 로 변경"),
                QStringLiteral("출금해지 정상완료, 회원상태 해지, CMS상태 해지완료 수정")};
    // With an empty condition, a failed cancellation updates the member by the payer index alone,
    // whatever its current status.
    return {QStringLiteral("remove='2', cms_status='14'"), true, QString(), QStringLiteral("(해지불능) 으로 변경"),
            QStringLiteral("출금해지 실패, 회원상태 해지, CMS상태 해지불능 수정")};
}

}  // namespace

char serviceKindCode(ServiceKind kind)
{
    // The kind's value is added to '1': HolderInquiry gives '2', NewRegistration '3' and
    // Cancellation '4'; None would give '1'.
    return static_cast<char>('1' + static_cast<int>(kind));
}

QString serviceKindText(ServiceKind kind)
{
    static const std::array<QString, 4> texts{QStringLiteral("선택대기"), QStringLiteral("계좌실명조회"),
                                              QStringLiteral("신규신청"), QStringLiteral("해지신청")};
    // The array follows the enum's values 0 to 3, so each kind reads its own text.
    return texts[static_cast<std::size_t>(kind)];
}

std::optional<QString> RepresentativeBank(const QString &bankCode)
{
    // Each entry pairs the branch codes with the representative bank's text. No code appears
    // twice, so the order of the entries does not change any result.
    static const std::array<std::pair<QStringList, QString>, 10> branches{{
        {{QStringLiteral("006"), QStringLiteral("019"), QStringLiteral("029"), QStringLiteral("079")}, QStringLiteral("국민(004)")},
        {{QStringLiteral("010"), QStringLiteral("016")}, QStringLiteral("농협중앙회(011)")},
        {{QStringLiteral("013"), QStringLiteral("014"), QStringLiteral("015"), QStringLiteral("017"), QStringLiteral("018")},
         QStringLiteral("농협단위조합(012)")},
        {{QStringLiteral("084"), QStringLiteral("022"), QStringLiteral("024"), QStringLiteral("083"), QStringLiteral("041")},
         QStringLiteral("우리(020)")},
        {{QStringLiteral("021"), QStringLiteral("026"), QStringLiteral("028")}, QStringLiteral("통합신한(088)")},
        {{QStringLiteral("036"), QStringLiteral("053")}, QStringLiteral("한국씨티(027)")},
        {{QStringLiteral("046"), QStringLiteral("085"), QStringLiteral("086")}, QStringLiteral("새마을금고연합회(045)")},
        {{QStringLiteral("049")}, QStringLiteral("신용협동조합중앙회(048)")},
        {{QStringLiteral("072"), QStringLiteral("073"), QStringLiteral("074"), QStringLiteral("075")}, QStringLiteral("우체국(071)")},
        {{QStringLiteral("025"), QStringLiteral("033"), QStringLiteral("082"), QStringLiteral("080")}, QStringLiteral("하나(081)")},
    }};
    // The code is compared in threeDigitBankCode's form, the same form AdditionalService::request
    // already gives the request.
    const QString code = threeDigitBankCode(bankCode);
    // A code found in no list, including every representative code itself, falls through to
    // nothing.
    for (const auto &[codes, representative] : branches) {
        if (codes.contains(code))
            return representative;
    }
    return std::nullopt;
}

std::optional<QString> ServiceRefusal(const ServiceRequest &r)
{
    // Only the kind, bank code, account and social number are required here; the bank name and
    // user name may be empty.
    if (r.kind == ServiceKind::None || r.bankCode.isEmpty() || r.account.isEmpty() || r.socialNo.isEmpty())
        return QStringLiteral("부가서비스 필수정보를 입력해주시기 바랍니다.");
    const bool registration = r.kind == ServiceKind::NewRegistration;
    // A holder inquiry may go without a payer number; the two kinds that change a member may not.
    if ((registration || r.kind == ServiceKind::Cancellation) && r.payerNo.isEmpty())
        return QStringLiteral("[신규신청(출금이체신청등록)], [해지신청(출금이체해지등록)] 서비스 이용시 납부자번호는 반드시 "
                              "입력해야합니다.");
    // A registration needs the membership status "정상" and one of three CMS statuses, and both must
    // match exactly.
    if (registration
        && (r.removeText != u"정상"
            || !oneOf(r.cmsStatusText, {QStringLiteral("신규"), QStringLiteral("신규신청중"), QStringLiteral("신규신청불능")})))
        return kRegistration + QStringLiteral("이용가능한 회원상태 또는 CMS상태가 아닙니다.\n\n이용가능 회원상태 : 정상, "
                                              "CMS상태 : 신규, 신규신청중, 신규신청불능");
    // A cancellation checks only the CMS status; the membership status is not looked at.
    if (r.kind == ServiceKind::Cancellation
        && !oneOf(r.cmsStatusText, {QStringLiteral("신규신청완료"), QStringLiteral("출금불능"), QStringLiteral("출금완료"),
                                    QStringLiteral("해지"), QStringLiteral("해지신청중"), QStringLiteral("해지불능")}))
        return kCancellation + QStringLiteral("이용가능한 CMS상태가 아닙니다.\n\n이용가능 CMS상태 : 신규신청완료, 출금불능, "
                                              "출금완료, 해지, 해지신청중, 해지불능");
    // The branch check runs last, so a registration that also fails on status shows the status
    // message. For example, bank code "019" with valid statuses is refused and the message names
    // "국민(004)".
    if (registration) {
        if (const auto representative = RepresentativeBank(r.bankCode))
            return kRegistration + QStringLiteral("이용시 은행대표코드만 사용가능합니다.\n고객카드에서 은행대표코드로 수정후 "
                                                  "사용해주시기 바랍니다.\n이용가능 은행(은행대표코드) : ")
                   + *representative;
    }
    return std::nullopt;
}

std::optional<MemberChange> memberChange(const QString &orgDbIndex, const ServiceRequest &request,
                                         const ServiceAnswer &answer, const QString &serverTime)
{
    // "50" and any other type give no change, so AdditionalService writes nothing for them.
    const bool registration = answer.transactionType == u"51";
    if (!registration && answer.transactionType != u"52")
        return std::nullopt;
    const Outcome outcome = outcomeOf(answer.transactionType, answer.responseCode);
    const QString kam = orgDatabase(orgDbIndex);
    const QString payer = request.payerNo;
    // For example, type "51", code "0000" and payer "123" give "update <kam>.member_user set
    // cms_status='3', cms_error='' where member_inx='123' and remove='1' and cms_status<3". The
    // payer number is escaped, and the response text goes in only for a failed outcome.
    const QString update = QStringLiteral("update ") + kam + QStringLiteral(".member_user set ") + outcome.set
                           + QStringLiteral(", cms_error='") + sqlEscape(outcome.failed ? answer.responseText : QString())
                           + QStringLiteral("' where member_inx='") + sqlEscape(payer) + u'\'' + outcome.where;

    // The "from" status is the text the window showed, not a value read from the database.
    const QString cmsChange = QStringLiteral("CMS상태 (") + request.cmsStatusText + QStringLiteral(") 에서 ")
                              + outcome.newStatus;
    // A cancellation also records the membership status moving to (해지) ahead of the CMS change.
    const QString change = registration ? cmsChange
                                        : QStringLiteral("회원상태 (") + request.removeText
                                              + QStringLiteral(") 에서 (해지), ") + cmsChange;
    const QString title = registration ? QStringLiteral("CMS 실시간 부가서비스 출금이체신청 처리결과")
                                       : QStringLiteral("CMS 실시간 부가서비스 출금해지 처리결과");
    // The member's index is a number column: written as a number, whatever the field held.
    const QString history = QStringLiteral("insert into ") + kam
                            + QStringLiteral(".iltable (ildate,ilstat,ilcombo,ilsang,illinkinx) values (") + u'\''
                            + sqlEscape(serverTime) + QStringLiteral("',") + QStringLiteral(" '3', ") + QStringLiteral(" '")
                            + title + QStringLiteral("', ") + QStringLiteral(" '") + sqlEscape(change)
                            + QStringLiteral("', ") + QString::number(payer.toLongLong()) + u')';
    // The log line is the payer number, the user name in parentheses, two blanks, the service tag
    // and the outcome's text.
    const QString log = payer + u'(' + request.userName + QStringLiteral(")  [CMS 실시간 부가서비스] ") + outcome.logText;
    return MemberChange{update, history, log};
}

}  // namespace norva
