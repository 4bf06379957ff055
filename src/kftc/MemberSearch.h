#pragma once

#include "cmsfiles/ListRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace norva {

class Database;

// The member search of the transmission window (action 10) over the organisation's CMS members. Deleted
// members (remove 4) are never listed.
struct MemberSearchQuery {
    int field = 0;                   // Cmb_Search: 0 상호 … 5 CMS상태, 6 외부참조키
    QString text;                    // Txt_search
    std::optional<qint32> cmsStatus; // Cmb_CmsStatus' code; none for "전체" (every status)
};

struct MemberSearchResult {
    QList<ListRow> rows;
    QString countText;  // "#,0"
};

// A member as the additional-service fields show it (an LV_Search row).
struct MemberFields {
    QString userName;
    QString account;
    QString payerNo;
    QString socialNo;
    QString removeText;
    QString cmsStatusText;
    QString bankCode;  // three digits
};

inline constexpr int kCmsStatusSearchField = 5;

QList<ListColumn> memberSearchColumns();
QString MemberSearchSql(const QString &orgDbIndex, const MemberSearchQuery &query);
MemberSearchResult SearchMembers(Database &db, const QString &orgDbIndex, const MemberSearchQuery &query);

// The fields of an LV_Search row; the payer number without the leading apostrophe of the listing.
MemberFields memberFieldsOf(const QStringList &rowTexts);
// The member of a payer number as it stands now, when it is still listed.
std::optional<MemberFields> LoadMember(Database &db, const QString &orgDbIndex, const QString &payerNo);

// A bank code as the KFTC module and the bank table of the additional service know it: digits padded to
// three ("4" is "004"); anything else trimmed as it is.
QString threeDigitBankCode(const QString &code);

}  // namespace norva
