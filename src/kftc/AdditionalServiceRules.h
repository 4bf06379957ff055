#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace norva {

// Cmb_ServiceReq: what the real-time additional service is asked to do (its items 0 to 3).
enum class ServiceKind { None = 0, HolderInquiry = 1, NewRegistration = 2, Cancellation = 3 };

// The additional-service fields of the transmission window, trimmed.
struct ServiceRequest {
    ServiceKind kind = ServiceKind::None;
    QString bankCode;   // Txt_BankCode
    QString bankName;   // the bank chosen in Cmb_Servicebank
    QString account;    // Txt_Account
    QString payerNo;    // Txt_PayerNo
    QString socialNo;   // Txt_SocialNo
    QString userName;   // Txt_UsrName
    QString removeText; // Txt_Remove, the membership status ("정상", "해지", …)
    QString cmsStatusText;  // Txt_CmsStatus
};

// The request kind as the module takes it: '2', '3' or '4'.
char serviceKindCode(ServiceKind kind);
QString serviceKindText(ServiceKind kind);

// The refusal of a request that must not reach the module, in the order the checks run; nothing when
// the request may go.
std::optional<QString> ServiceRefusal(const ServiceRequest &request);

// The representative bank ("국민(004)") of a branch bank code that new registrations refuse; nothing for
// a representative code.
std::optional<QString> RepresentativeBank(const QString &bankCode);

// What an answer of the additional service changes: the member update, the history row and the
// process-log text. Only registrations ("51") and cancellations ("52") change anything.
struct MemberChange {
    QString update;
    QString history;
    QString processLog;
};
struct ServiceAnswer {
    QString transactionType;  // "51", "52" or "50"
    QString responseCode;     // "0000" done
    QString responseText;     // AddServiceCodeText of the code
};
// serverTime: "yyyy-mm-dd hh:mm".
std::optional<MemberChange> memberChange(const QString &orgDbIndex, const ServiceRequest &request,
                                         const ServiceAnswer &answer, const QString &serverTime);

}  // namespace norva
