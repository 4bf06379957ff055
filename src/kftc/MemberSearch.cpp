/*
 * Builds the select over an organisation's member_user table, restricted to settle_accounts '1',
 * excluding remove 4, newest member_inx first. It then turns each result row into a list row. The
 * search path adds one LIKE or status condition from the query, and LoadMember reuses the same
 * select for an exact payer number. memberFieldsOf reads the row texts back by position, so the
 * column order here and the indexes there must agree.
 */
#include "kftc/MemberSearch.h"

#include "cmsfiles/DisplayFormat.h"
#include "db/Database.h"
#include "db/SqlText.h"
#include "kftc/KftcFormats.h"

#include <algorithm>
#include <array>

namespace norva {
namespace {

// Row texts start with an empty entry, so text k holds kColumns[k - 1], for example 7 is
// member_inx and 5 is bank_code.
constexpr std::array<const char16_t *, 10> kColumns{u"client_company", u"username",   u"account_no",
                                                    u"bank_code_str",  u"bank_code",  u"account_jumin",
                                                    u"member_inx",     u"remove_str", u"cms_status_str",
                                                    u"ext_key"};

QString condition(const MemberSearchQuery &query)
{
    static const std::array<QString, 7> likeColumns{
        QStringLiteral("client_company"), QStringLiteral("username"),      QStringLiteral("account_no"),
        QStringLiteral("member_inx"),     QStringLiteral("account_jumin"), QString(),
        QStringLiteral("ext_key")};
    // Only reached with a status value: MemberSearchSql adds no condition when the status field
    // has none.
    if (query.field == kCmsStatusSearchField)
        return QStringLiteral("cms_status = '") + sqlEscape(QString::number(*query.cmsStatus)) + u'\'';
    // clamp maps fields outside 0..6 to an end column: -1 searches client_company and 9 searches
    // ext_key.
    const QString column = likeColumns[static_cast<std::size_t>(std::clamp(query.field, 0, 6))];
    return column + QStringLiteral(" like '%") + sqlEscape(query.text) + QStringLiteral("%'");
}

QString searchSql(const QString &orgDbIndex, const QString &where)
{
    // concat('''', ...) puts one quote character before member_inx and ext_key. The where fragment
    // sits between two other conditions, so it must begin with " and ".
    return QStringLiteral("select client_company, username, account_no,")
           + QStringLiteral(" bank_code_str, bank_code, account_jumin, concat('''',member_inx) member_inx, ")
           + QStringLiteral(" cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN '해지' WHEN 3 THEN '보류' "
                            "WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from ")
           + orgDatabase(orgDbIndex) + QStringLiteral(".member_user") + QStringLiteral(" where settle_accounts='1'")
           + where + QStringLiteral(" and remove<>'4'") + QStringLiteral(" order by member_inx desc");
}

QList<ListRow> memberRows(ResultSet &rs)
{
    QList<ListRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList texts{QString()};
        for (const char16_t *column : kColumns)
            texts.append(rs.field(QString::fromUtf16(column)).text());
        // Keys run "TM1", "TM2", ... because rows.size() is taken before the append.
        rows.append({QStringLiteral("TM") + QString::number(rows.size() + 1), texts, 0, {}});
    }
    return rows;
}

}  // namespace

QList<ListColumn> memberSearchColumns()
{
    return listLayout(QStringLiteral("0|상호|고객명|계좌번호|은행|은행코드|예금주번호|납부자번호|회원상태|CMS상태|외부참조키"),
                      QStringLiteral("0,1400,1400,1600,1400,1000,1600,1600,1000,1600,1600"),
                      QStringLiteral("0,0,0,0,0,2,0,0,0,0,0"));
}

// "전체" as the CMS status means every status: the statement then carries no condition of its own.
QString MemberSearchSql(const QString &orgDbIndex, const MemberSearchQuery &query)
{
    const bool everyStatus = query.field == kCmsStatusSearchField && !query.cmsStatus;
    return searchSql(orgDbIndex, everyStatus ? QString() : QStringLiteral(" and ") + condition(query));
}

MemberSearchResult SearchMembers(Database &db, const QString &orgDbIndex, const MemberSearchQuery &query)
{
    ResultSet rs = db.DbQuery(MemberSearchSql(orgDbIndex, query));
    MemberSearchResult result{memberRows(rs), {}};
    result.countText = formatGroupedNumber(QString::number(result.rows.size()));
    return result;
}

MemberFields memberFieldsOf(const QStringList &rowTexts)
{
    const auto text = [&rowTexts](int column) { return rowTexts.value(column).trimmed(); };
    // Drops the quote that the select puts before member_inx.
    QString payer = text(7);
    if (payer.startsWith(u'\''))
        payer.remove(0, 1);
    return {text(2), text(3), payer, text(6), text(8), text(9), threeDigitBankCode(text(5))};
}

std::optional<MemberFields> LoadMember(Database &db, const QString &orgDbIndex, const QString &payerNo)
{
    // Matches the trimmed payer number exactly. With several matches, the first row, the highest
    // member_inx, is used.
    ResultSet rs = db.DbQuery(
        searchSql(orgDbIndex, QStringLiteral(" and member_inx = '") + sqlEscape(payerNo.trimmed()) + u'\''));
    const QList<ListRow> rows = memberRows(rs);
    if (rows.isEmpty())
        return std::nullopt;
    return memberFieldsOf(rows.first().texts);
}

QString threeDigitBankCode(const QString &code)
{
    const QString c = code.trimmed();
    // "4" becomes "004" and "81" becomes "081". "088", "A1" and an empty code are returned
    // unchanged.
    const bool digits = !c.isEmpty() && std::all_of(c.begin(), c.end(), [](QChar ch) { return ch.isDigit(); });
    return digits && c.size() < 3 ? c.rightJustified(3, u'0') : c;
}

}  // namespace norva
