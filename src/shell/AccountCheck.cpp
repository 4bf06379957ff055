/*
 * Finds which kind of account an ID belongs to, checks its password and fills the session from
 * that account's row. CheckAccount counts the ID in the head-office, branch and agency tables and
 * hands it to one check, in that order of preference. Each check first counts a row with the ID
 * and password together, then reads one row of settings. Branch and agency rows read their head
 * office through a left join, so a missing or blocked head office refuses them, and
 * headOfficeState then refuses one whose head office has no database index or whose status is not
 * "1".
 */
#include "shell/AccountCheck.h"

#include "db/Database.h"
#include "db/SqlText.h"
#include "config/SessionState.h"
#include "platform/TextCodec.h"

#include <optional>

namespace norva {
namespace {

// The server compares IDs without regard to case, so "DEMO" logs in to the account "demo": the ID as the
// account row holds it names the account's folders, one set whatever the case typed. Trimmed as typed IDs are.
QString storedId(const QString &id)
{
    return id.trimmed();
}

// Returns the first field of the first row as a 64-bit integer; callers pass "select count(...)"
// statements, so the value is a row count.
qint64 count(Database &db, const QString &sql)
{
    return db.DbQuery(sql).field(0).toInt64();
}

// Branch and agency accounts keep their password in `pw`.
bool passwordMatches(Database &db, const QString &table, const QString &id, const QString &password)
{
    // The ID and password are quoted; the table name is appended as given, and the callers here
    // pass only "company_branch" or "company_agency".
    return count(db, QStringLiteral("select count(id) from orusystem.") + table + QStringLiteral(" where id=") +
                         sqlQuoted(id) + QStringLiteral(" and  pw=") + sqlQuoted(password) + QStringLiteral(" ")) > 0;
}

// Head offices keep their password in pw_org rather than pw. One where clause serves both the
// count and the settings read, so the row read is the row whose password matched.
LoginResult checkHeadOffice(Database &db, SessionState &session, const QString &id, const QString &password)
{
    const QString where = QStringLiteral(" from orusystem.admin_company where id=") + sqlQuoted(id) +
                          QStringLiteral(" and  pw_org=") + sqlQuoted(password) + QStringLiteral(" ");
    // The ID is already known to exist here (CheckAccount counted it), so no matching row means
    // the password is wrong.
    if (count(db, QStringLiteral("select count(id)") + where) == 0)
        return LoginResult::WrongPassword;
    const ResultSet row = db.DbQuery(
        QStringLiteral("select id,usetag,inx,company,org_code,stat_company,branch_name,cmsrunprg,") +
        AddinPasswordColumn() + QStringLiteral(",LEDRA_abled") + where);
    // Field 1 is usetag. Anything but "Y", or a branch_name of "vevudev", refuses the account
    // before any session field is written.
    if (row.field(1).text() != QStringLiteral("Y") ||
        row.field(QStringLiteral("branch_name")).text() == QStringLiteral("vevudev"))
        return LoginResult::NotInUse;
    session.LoginId = storedId(row.field(QStringLiteral("id")).text());
    session.OrgCode = row.field(QStringLiteral("org_code")).text();
    // The same inx is kept twice: trimmed text for OrgDbIndex and an integer for HeadOfficeIndex.
    session.OrgDbIndex = row.field(QStringLiteral("inx")).text().trimmed();
    session.HeadOfficeIndex = row.field(QStringLiteral("inx")).toInt();
    session.CompanyName = row.field(QStringLiteral("company")).text();
    session.CompanyStatus = row.field(QStringLiteral("stat_company")).text();
    session.RunProgram = row.field(QStringLiteral("cmsrunprg")).text().trimmed();
    session.LedraEnabled = row.field(QStringLiteral("LEDRA_abled")).text().trimmed();
    // "addinpwd" is the alias that AddinPasswordColumn gives its column.
    session.AddinPassword = row.field(QStringLiteral("addinpwd")).text();
    return LoginResult::Success;
}

// What a branch or agency takes over from its head office, read through the left join.
void takeHeadOfficeSettings(SessionState &session, const ResultSet &row)
{
    // Positions 1 and 3 depend on the select lists of checkBranch and checkAgency, which both put
    // admin_company.stat_company at 1 and the head-office index (perinx or rootinx) at 3.
    // Reordering either list breaks this.
    session.CompanyStatus = row.field(1).text();
    session.OrgDbIndex = row.field(3).text().trimmed();
    session.RunProgram = row.field(QStringLiteral("cmsrunprg")).text().trimmed();
    session.LedraEnabled = row.field(QStringLiteral("LEDRA_abled")).text().trimmed();
    session.AddinPassword = row.field(QStringLiteral("addinpwd")).text();
}

// Runs after the session is filled, so a refusal here still leaves those fields written. An empty
// OrgDbIndex is unusable; any status but "1" (e.g. "0") means the head office is in test.
LoginResult headOfficeState(const SessionState &session)
{
    if (session.OrgDbIndex.isEmpty())
        return LoginResult::HeadOfficeUnusable;
    if (session.CompanyStatus != QStringLiteral("1"))
        return LoginResult::HeadOfficeInTest;
    return LoginResult::Success;
}

// Field 0 is the head office's usetag, field 2 the account's own. A head-office row missing from the
// join (NULL) makes the account unusable rather than merely blocked.
std::optional<LoginResult> refusalOfJoinedRow(const ResultSet &row)
{
    // The left join yields NULL for every admin_company column when no head office has that index,
    // so a NULL usetag means the head-office row is missing.
    if (row.field(0).isNull())
        return LoginResult::HeadOfficeUnusable;
    // Both the account and its head office must be marked "Y".
    if (row.field(2).text() != QStringLiteral("Y") || row.field(0).text() != QStringLiteral("Y"))
        return LoginResult::NotInUse;
    return std::nullopt;
}

LoginResult checkBranch(Database &db, SessionState &session, const QString &id, const QString &password)
{
    if (!passwordMatches(db, QStringLiteral("company_branch"), id, password))
        return LoginResult::WrongPassword;
    const ResultSet row = db.DbQuery(
        QStringLiteral("select admin_company.usetag,admin_company.stat_company,company_branch.usetag,"
                       "company_branch.perinx,company_branch.brinx,company_branch.company,cmsrunprg,") +
        AddinPasswordColumn() + QStringLiteral(",LEDRA_abled,company_branch.id ") +
        QStringLiteral(" from orusystem.company_branch left join orusystem.admin_company on "
                       "(company_branch.perinx=admin_company.inx)") +
        QStringLiteral(" where company_branch.id=") + sqlQuoted(id));
    // The refusal returns before any session field changes.
    if (const auto refusal = refusalOfJoinedRow(row))
        return *refusal;
    // perinx is at 3 and brinx at 4.
    session.HeadOfficeIndex = row.field(3).toInt();
    session.BranchIndex = row.field(4).toInt();
    session.CompanyName = row.field(5).text();
    takeHeadOfficeSettings(session, row);
    // The id column is read by name; it is the last column of the select list.
    session.LoginId = storedId(row.field(QStringLiteral("id")).text());
    return headOfficeState(session);
}

LoginResult checkAgency(Database &db, SessionState &session, const QString &id, const QString &password)
{
    if (!passwordMatches(db, QStringLiteral("company_agency"), id, password))
        return LoginResult::WrongPassword;
    const ResultSet row = db.DbQuery(
        QStringLiteral("select admin_company.usetag,admin_company.stat_company,company_agency.usetag,"
                       "company_agency.rootinx,company_agency.rootbrinx,company_agency.company,"
                       "company_agency.aginx,cmsrunprg,") +
        AddinPasswordColumn() + QStringLiteral(",LEDRA_abled,company_agency.id ") +
        QStringLiteral(" from orusystem.company_agency left join orusystem.admin_company on "
                       "(company_agency.rootinx=admin_company.inx)") +
        QStringLiteral(" where company_agency.id=") + sqlQuoted(id));
    if (const auto refusal = refusalOfJoinedRow(row))
        return *refusal;
    // rootinx is at 3 and rootbrinx at 4. Both are written before the branch check below, so an
    // AgencyWithoutBranch refusal leaves them set.
    session.HeadOfficeIndex = row.field(3).toInt();
    session.BranchIndex = row.field(4).toInt();
    // A rootbrinx of 0 or less means no branch, e.g. a NULL read as 0.
    if (session.BranchIndex < 1)
        return LoginResult::AgencyWithoutBranch;
    session.AgencyIndex = row.field(6).toInt();
    session.CompanyName = row.field(5).text();
    takeHeadOfficeSettings(session, row);
    session.LoginId = storedId(row.field(QStringLiteral("id")).text());
    return headOfficeState(session);
}

}  // namespace

// Trims add_info6, pads it with eight spaces and takes characters 1 to 8, so a non-NULL value
// always gives exactly 8 characters: "ab" becomes "ab" followed by six spaces.
QString AddinPasswordColumn()
{
    return QStringLiteral("mid(concat(trim(admin_company.add_info6),'        '),1,8) addinpwd");
}

// Success maps to an empty string. The return after the switch covers a value outside the listed
// enumerators.
QString LoginResultMessage(LoginResult result)
{
    switch (result) {
    case LoginResult::Success:
        return {};
    case LoginResult::UnknownId:
        return QStringLiteral("미등록된 아이디 입니다.");
    case LoginResult::WrongPassword:
        return QStringLiteral("비밀번호가 일치 하지 않습니다.");
    case LoginResult::NotInUse:
        return QStringLiteral("사용이 금지된 계정입니다.");
    case LoginResult::HeadOfficeUnusable:
        return QStringLiteral("본사계정이 정지되었거나 사용할 수 없는 계정입니다.");
    case LoginResult::HeadOfficeInTest:
        return QStringLiteral("본사계정이 현재 TEST중입니다. TEST완료후 지사에서 로그인 하실 수 있습니다.");
    case LoginResult::AgencyWithoutBranch:
        return QStringLiteral("대리점-지점의 연결이 잘못된 계정입니다.");
    }
    return {};
}

// The ID is checked first, so its message wins when both fail; LoginAction relies on the same
// order to choose the box to focus.
QString LoginTextRefusal(const QString &id, const QString &password)
{
    // A character the code page lacks would reach the server as '?' and could match another ID or password.
    if (!TextCodec::cp949().canCarry(id))
        return QStringLiteral("로그인 아이디에 쓸 수 없는 문자가 들어 있습니다. 다시 입력하십시오.");
    if (!TextCodec::cp949().canCarry(password))
        return QStringLiteral("로그인 비밀번호에 쓸 수 없는 문자가 들어 있습니다. 다시 입력하십시오.");
    return {};
}

// All three counts run before any choice is made. An ID present both as a branch and as an agency
// is checked as a branch, and one present as a head office is always checked as a head office.
LoginResult CheckAccount(Database &db, SessionState &session, const QString &id, const QString &password)
{
    const QString where = QStringLiteral(" where id=") + sqlQuoted(id);
    const qint64 headOffices = count(db, QStringLiteral("select count(id) from orusystem.admin_company") + where);
    const qint64 branches = count(db, QStringLiteral("select count(id) from orusystem.company_branch") + where);
    const qint64 agencies = count(db, QStringLiteral("select count(id) from orusystem.company_agency") + where);
    if (headOffices > 0)
        return checkHeadOffice(db, session, id, password);
    if (branches > 0)
        return checkBranch(db, session, id, password);
    if (agencies > 0)
        return checkAgency(db, session, id, password);
    return LoginResult::UnknownId;
}

}  // namespace norva
