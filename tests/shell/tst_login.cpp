/*
 * Tests logging in. CheckAccount looks an ID up across the head office, branch and agency tables,
 * checks the password, fills the session's account fields and returns a numeric code. LoginAction
 * wraps that check: it validates and trims the input, shows the refusal text through the prompt,
 * and saves only the ID. Each test builds its own CentralFixture, which records the statements
 * sent and the prompt entries. initTestCase adds extra account rows through the admin database,
 * and cleanupTestCase deletes them by their indexes.
 */
#include "shell/AccountCheck.h"
#include "shell/LoginAction.h"
#include "config/SavedText.h"
#include "support/AdminDatabase.h"
#include "support/CentralFixture.h"

#include <QTest>

using namespace norva;

namespace {

// The account fields of the session after a check, as one comparable line.
QString accountFields(const SessionState &s)
{
    // The add-in password is put in brackets so its trailing padding stays visible, as in "[pw12
    // ]".
    return QStringList{QString::number(s.HeadOfficeIndex), QString::number(s.BranchIndex),
                       QString::number(s.AgencyIndex),     s.OrgDbIndex,
                       s.CompanyName,                      s.OrgCode,
                       s.CompanyStatus,                    s.RunProgram,
                       s.LedraEnabled,                     QStringLiteral("[") + s.AddinPassword + u']'}
        .join(u'|');
}

}  // namespace

class TstLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void checkAccount_data();
    void checkAccount();
    void headOfficeStatementsAreExact();
    void quotesInIdAndPasswordStayValues_data();
    void quotesInIdAndPasswordStayValues();
    void refusedInputNeedsNoDatabase_data();
    void refusedInputNeedsNoDatabase();
    void successFillsSessionAndTrims();
    void refusalKeepsTypedId();
    void savedLoginKeepsIdOnly();
    void idAsTheAccountRowHoldsIt_data();
    void idAsTheAccountRowHoldsIt();

private:
    test::AdminDatabase m_admin;
};

void TstLogin::initTestCase()
{
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    // The indexes 921 and 922 are unused by other rows, so cleanupTestCase can remove exactly
    // these. In the SQL the doubled quote and the two backslashes are stored as one each, so the
    // row's ID is o'k\한글, the same text the quotes test types.
    QCOMPARE(m_admin.exec({
                 // An ID that is a head office and a branch at once; a branch and an agency whose head office
                 // row is gone; a blocked head office; an ID with a quote, a backslash and Korean.
                 QStringLiteral("insert into orusystem.company_branch (brinx, perinx, id, pw, company) values "
                                "(921, 1, 'demo', 'branchpw', '겹친지점'), (922, 999, 'orphanbr', 'pw', '고아지점')"),
                 QStringLiteral("insert into orusystem.company_agency (aginx, rootinx, rootbrinx, id, pw, company) "
                                "values (921, 999, 1, 'orphanag', 'pw', '고아대리점')"),
                 QStringLiteral("insert into orusystem.admin_company (inx, id, pw_org, company, stat_company, "
                                "branch_name, usetag) values (921, 'vevu', 'pw', '차단본사', '1', 'vevudev', 'Y'), "
                                "(922, 'o''k\\\\한글', 'p''w\\\\비번', '따옴표본사', '1', '', 'Y')"),
             }),
             QString());
}

void TstLogin::cleanupTestCase()
{
    // The result is not checked; a failed delete only leaves the rows for the next run to collide
    // with.
    m_admin.exec({QStringLiteral("delete from orusystem.company_branch where brinx in (921, 922)"),
                  QStringLiteral("delete from orusystem.company_agency where aginx=921"),
                  QStringLiteral("delete from orusystem.admin_company where inx in (921, 922)")});
}

void TstLogin::checkAccount_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("message");
    // The session as constructed: three zero indexes, seven empty texts and an empty add-in
    // password.
    const QString untouched = QStringLiteral("0|0|0|||||||[]");
    const QString unknown = QStringLiteral("미등록된 아이디 입니다.");
    const QString wrongPassword = QStringLiteral("비밀번호가 일치 하지 않습니다.");
    const QString notInUse = QStringLiteral("사용이 금지된 계정입니다.");
    const QString headOfficeUnusable = QStringLiteral("본사계정이 정지되었거나 사용할 수 없는 계정입니다.");
    // Codes used below: 0 logged in, 1 unknown ID, 2 wrong password, 3 account not in use, 4 head
    // office missing or unusable, 5 head office still in test, 6 agency without a branch.
    QTest::newRow("head office") << "demo" << "demo1234" << 0
                                 << QStringLiteral("1|0|0|1|(주)노르바상사|9912345678|1|1|1|[ab12cd34]") << QString();
    QTest::newRow("head office in test logs in")
        << "demotest" << "test1234" << 0 << QStringLiteral("2|0|0|2|한빛학원|9987654321|0|1|1|[pw12    ]") << QString();
    QTest::newRow("branch") << "branch" << "branch1234" << 0
                            << QStringLiteral("1|1|0|1|노르바상사 강남지점||1|1|1|[ab12cd34]") << QString();
    QTest::newRow("agency") << "agency" << "agency1234" << 0
                            << QStringLiteral("1|1|1|1|노르바상사 역삼대리점||1|1|1|[ab12cd34]") << QString();
    QTest::newRow("unknown id") << "nobody" << "x" << 1 << untouched << unknown;
    QTest::newRow("wrong head-office password") << "demo" << "wrong" << 2 << untouched << wrongPassword;
    // 'demo' is also branch 921 with password branchpw, but the head office row is checked first,
    // so that password is refused as wrong.
    QTest::newRow("head office wins over branch") << "demo" << "branchpw" << 2 << untouched << wrongPassword;
    QTest::newRow("wrong agency password") << "agency" << "branch1234" << 2 << untouched << wrongPassword;
    QTest::newRow("blocked branch") << "blocked" << "blocked1234" << 3 << untouched << notInUse;
    // usetag and stat_company both allow use, so the 'vevudev' branch_name alone makes this
    // account refused with code 3.
    QTest::newRow("head office marked vevudev") << "vevu" << "pw" << 3 << untouched << notInUse;
    // A refusal with code 5 still leaves the branch's fields in the session.
    QTest::newRow("test head office refuses its branch")
        << "testbranch" << "test1234" << 5 << QStringLiteral("2|3|0|2|한빛학원 분당지점||0|1|1|[pw12    ]")
        << QStringLiteral("본사계정이 현재 TEST중입니다. TEST완료후 지사에서 로그인 하실 수 있습니다.");
    // Code 6 leaves only the head office index set.
    QTest::newRow("agency without branch") << "lostagency" << "lost1234" << 6 << QStringLiteral("1|0|0|||||||[]")
                                           << QStringLiteral("대리점-지점의 연결이 잘못된 계정입니다.");
    // Both orphan rows point at head office 999, which has no row.
    QTest::newRow("branch of a missing head office") << "orphanbr" << "pw" << 4 << untouched << headOfficeUnusable;
    QTest::newRow("agency of a missing head office") << "orphanag" << "pw" << 4 << untouched << headOfficeUnusable;
}

// The check's code and the session it leaves, and what the login action then tells the user.
void TstLogin::checkAccount()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(int, result);
    QFETCH(QString, fields);
    QFETCH(QString, message);
    test::CentralFixture run;
    QVERIFY(run.connect());
    // The check alone returns its code without prompting anyone.
    QCOMPARE(static_cast<int>(CheckAccount(run.central, run.session, id, password)), result);
    QCOMPARE(accountFields(run.session), fields);
    QVERIFY(run.prompt.entries().isEmpty());

    // A separate session keeps the first check's fields from affecting the action's run.
    SessionState fresh;
    LoginAction action(run.central, fresh, run.prompt, run.config.userSettings());
    // The login succeeds exactly when no message is expected, and the prompt then shows that one
    // text.
    QCOMPARE(action.run(id, password, std::nullopt).loggedIn, message.isEmpty());
    QCOMPARE(run.prompt.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TstLogin::headOfficeStatementsAreExact()
{
    test::CentralFixture run;
    QVERIFY(run.connect());
    CheckAccount(run.central, run.session, QStringLiteral("demo"), QStringLiteral("demo1234"));
    // The texts must match character for character, doubled spaces and trailing space included.
    // The order is: an ID count in each of the three tables, then the password count, then the
    // detail query. In the details, add_info6 is trimmed, padded with eight spaces and cut to
    // eight, so 'pw12' becomes "pw12    ".
    QCOMPARE(run.statements,
             (QStringList{
                 QStringLiteral("select count(id) from orusystem.admin_company where id='demo'"),
                 QStringLiteral("select count(id) from orusystem.company_branch where id='demo'"),
                 QStringLiteral("select count(id) from orusystem.company_agency where id='demo'"),
                 QStringLiteral("select count(id) from orusystem.admin_company where id='demo' and  pw_org='demo1234' "),
                 QStringLiteral("select id,usetag,inx,company,org_code,stat_company,branch_name,cmsrunprg,"
                                "mid(concat(trim(admin_company.add_info6),'        '),1,8) addinpwd,LEDRA_abled from "
                                "orusystem.admin_company where id='demo' and  pw_org='demo1234' "),
             }));

    run.statements.clear();
    CheckAccount(run.central, run.session, QStringLiteral("branch"), QStringLiteral("branch1234"));
    // For a branch the fourth statement checks the password against the branch table.
    QCOMPARE(run.statements.value(3),
             QStringLiteral("select count(id) from orusystem.company_branch where id='branch' and  pw='branch1234' "));

    run.statements.clear();
    CheckAccount(run.central, run.session, QStringLiteral("agency"), QStringLiteral("agency1234"));
    // From the fourth statement on, an agency is read with a join to its head office through
    // rootinx.
    QCOMPARE(run.statements.mid(3),
             (QStringList{
                 QStringLiteral("select count(id) from orusystem.company_agency where id='agency' and  pw='agency1234' "),
                 QStringLiteral("select admin_company.usetag,admin_company.stat_company,company_agency.usetag,"
                                "company_agency.rootinx,company_agency.rootbrinx,company_agency.company,"
                                "company_agency.aginx,cmsrunprg,mid(concat(trim(admin_company.add_info6),'        '),"
                                "1,8) addinpwd,LEDRA_abled,company_agency.id  from orusystem.company_agency left join "
                                "orusystem.admin_company on (company_agency.rootinx=admin_company.inx) where "
                                "company_agency.id='agency'"),
             }));
}

void TstLogin::quotesInIdAndPasswordStayValues_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    // Code 0 shows that the quote, backslash and Korean text matched the stored row as plain
    // values.
    QTest::newRow("quote, backslash and Korean") << QStringLiteral("o'k\\한글") << QStringLiteral("p'w\\비번") << 0;
    // This text only counts as a wrong password (2); it does not match any row.
    QTest::newRow("password that would open the statement")
        << QStringLiteral("demo") << QStringLiteral("' or '1'='1") << 2;
    // Treated as an unknown ID (1), not as a condition matching other rows.
    QTest::newRow("id that would open the statement") << QStringLiteral("x' or id<>'") << QStringLiteral("x") << 1;
}

void TstLogin::quotesInIdAndPasswordStayValues()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(int, result);
    test::CentralFixture run;
    QVERIFY(run.connect());
    QCOMPARE(static_cast<int>(CheckAccount(run.central, run.session, id, password)), result);
}

void TstLogin::refusedInputNeedsNoDatabase_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    // An ID of spaces only counts as empty after trimming, and the focus goes back to the ID box.
    QTest::newRow("no id") << QStringLiteral("   ") << QStringLiteral("pw")
                           << QStringLiteral("로그인 아이디를 입력하십시오.") << static_cast<int>(LoginOutcome::Focus::Id);
    QTest::newRow("no password") << QStringLiteral("demo") << QStringLiteral(" \t")
                                 << QStringLiteral("로그인 비밀번호를 입력하십시오.")
                                 << static_cast<int>(LoginOutcome::Focus::Password);
    QTest::newRow("accented id") << QStringLiteral("dém") << QStringLiteral("demo1234")
                                 << QStringLiteral("로그인 아이디에 쓸 수 없는 문자가 들어 있습니다. 다시 입력하십시오.")
                                 << static_cast<int>(LoginOutcome::Focus::Id);
    // Sent as "demo123?" it could match a password that has a question mark there.
    QTest::newRow("emoji in the password") << QStringLiteral("demo") << QStringLiteral("demo123😀")
                                           << QStringLiteral("로그인 비밀번호에 쓸 수 없는 문자가 들어 있습니다. 다시 입력하십시오.")
                                           << static_cast<int>(LoginOutcome::Focus::Password);
}

void TstLogin::refusedInputNeedsNoDatabase()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(int, focus);
    test::CentralFixture run;
    QVERIFY(run.connect());
    LoginAction action(run.central, run.session, run.prompt, run.config.userSettings());
    const LoginOutcome outcome = action.run(id, password, std::nullopt);
    QVERIFY(!outcome.loggedIn);
    QCOMPARE(static_cast<int>(outcome.focus), focus);
    QCOMPARE(run.prompt.texts(), QStringList{message});
    // No statement is recorded, so these refusals happen before any query.
    QVERIFY(run.statements.isEmpty());
}

void TstLogin::successFillsSessionAndTrims()
{
    test::CentralFixture run;
    QVERIFY(run.connect());
    LoginAction action(run.central, run.session, run.prompt, run.config.userSettings());
    const NoticeRow newest{QStringLiteral("TM1"), QStringLiteral("26-12-10"), QStringLiteral("연말 안내"),
                           QStringLiteral("7")};
    // Spaces around the ID and the password are trimmed. The notice key joins the newest notice's
    // title, "[S]" and its fourth field.
    const LoginOutcome outcome = action.run(QStringLiteral("  demo "), QStringLiteral(" demo1234  "), newest);
    QVERIFY(outcome.loggedIn);
    QVERIFY(run.session.LoggedIn);
    QCOMPARE(run.session.LoginId, QStringLiteral("demo"));
    QCOMPARE(run.session.LoginPassword, QStringLiteral("demo1234"));
    QCOMPARE(run.session.NoticeKey, QStringLiteral("연말 안내[S]7"));
    QVERIFY(run.prompt.entries().isEmpty());
}

void TstLogin::refusalKeepsTypedId()
{
    test::CentralFixture run;
    QVERIFY(run.connect());
    // Set beforehand to show that a refusal clears it.
    run.session.LoggedIn = true;
    LoginAction action(run.central, run.session, run.prompt, run.config.userSettings());
    const LoginOutcome outcome = action.run(QStringLiteral(" testbranch "), QStringLiteral("test1234"), std::nullopt);
    QVERIFY(!outcome.loggedIn);
    QVERIFY(!run.session.LoggedIn);
    // The trimmed ID is kept even though the login is refused.
    QCOMPARE(run.session.LoginId, QStringLiteral("testbranch"));
    QCOMPARE(run.prompt.texts(),
             QStringList{QStringLiteral("본사계정이 현재 TEST중입니다. TEST완료후 지사에서 로그인 하실 수 있습니다.")});
}

void TstLogin::savedLoginKeepsIdOnly()
{
    test::CentralFixture run;
    QVERIFY(run.connect());
    LoginAction action(run.central, run.session, run.prompt, run.config.userSettings());
    QVERIFY(action.run(QStringLiteral(" demo "), QStringLiteral("demo1234"), std::nullopt).loggedIn);
    action.saveLogin();
    const UserSettings &settings = run.config.userSettings();
    const QString app = QStringLiteral("norvafilemanager"), section = QStringLiteral("saveid");
    // The saved ID is stored encoded under norvafilemanager/saveid and decodes back to the trimmed
    // ID.
    QCOMPARE(DecodeSavedText(settings.value(app, section, QStringLiteral("id"))), QStringLiteral("demo"));
    // No password is ever written, so the default "absent" comes back.
    QCOMPARE(settings.value(app, section, QStringLiteral("pwd"), QStringLiteral("absent")), QStringLiteral("absent"));
}

void TstLogin::idAsTheAccountRowHoldsIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("head office in capitals") << QStringLiteral(" DEMO ") << QStringLiteral("demo");
    QTest::newRow("branch in mixed case") << QStringLiteral("Branch") << QStringLiteral("branch");
    QTest::newRow("agency in capitals") << QStringLiteral("AGENCY") << QStringLiteral("agency");
}

// The server matches IDs without regard to case; folders, the title and the saved ID take the account's
// own spelling, so "DEMO" and "demo" share one working folder and one backup tree.
void TstLogin::idAsTheAccountRowHoldsIt()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    test::CentralFixture run;
    QVERIFY(run.connect());
    LoginAction action(run.central, run.session, run.prompt, run.config.userSettings());
    // Each test account's password is its ID followed by 1234, for example "demo1234".
    QVERIFY(action.run(typed, stored + QStringLiteral("1234"), std::nullopt).loggedIn);
    QCOMPARE(run.session.LoginId, stored);
    action.saveLogin();
    QCOMPARE(DecodeSavedText(run.config.userSettings().value(QStringLiteral("norvafilemanager"),
                                                             QStringLiteral("saveid"), QStringLiteral("id"))),
             stored);
}

QTEST_GUILESS_MAIN(TstLogin)
#include "tst_login.moc"
