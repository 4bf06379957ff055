// The member search and the real-time additional service: statements on the demo organisation (kam_1),
// answers from the test centre, the member updates and history rows they leave.
#include "OperationsFixture.h"
#include "kftc/AdditionalService.h"
#include "kftc/MemberSearch.h"
#include "support/AdminDatabase.h"

#include <QTest>

using namespace norva;
using norva::test::OperationsFixture;

namespace {

// The member number doubles as the payer number and as the key every cleanup statement deletes by;
// the member's history and log rows are found through it too.
constexpr int kMember = 9701;
const QString kAccount = QStringLiteral("9701-0001");

// The member search statement up to its variable part. concat puts a single quote before
// member_inx and ext_key, so member 2's payer number is listed as '2; the CASE turns the remove
// codes 1 to 4 into their labels.
const QString kSelect =
    QStringLiteral("select client_company, username, account_no, bank_code_str, bank_code, account_jumin, "
                   "concat('''',member_inx) member_inx,  cms_status_str, CASE remove WHEN 1 THEN '정상'  WHEN 2 THEN "
                   "'해지' WHEN 3 THEN '보류' WHEN 4 THEN '삭제' END remove_str, concat('''',ext_key) ext_key from "
                   "kam_1.member_user where settle_accounts='1'");

// A request on the test member with fixed bank, account, payer, resident number and name. The bank
// code goes unpadded as "4", yet the result texts in answersUpdateTheMember show it as 004.
ServiceRequest requestFor(ServiceKind kind, const QString &removeText, const QString &cmsStatusText)
{
    return {kind,
            QStringLiteral("4"),
            QStringLiteral("국민은행"),
            kAccount,
            QString::number(kMember),
            QStringLiteral("800101"),
            QStringLiteral("홍길동"),
            removeText,
            cmsStatusText};
}

}  // namespace

// Runs against the kam_1 schema of the test database server, which holds other members besides the
// one these tests add and remove; the hit counts in memberSearchStatements depend on both.
class TstAdditionalService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void refusals_data();
    void refusals();
    void representativeBanks_data();
    void representativeBanks();
    void memberSearchStatements_data();
    void memberSearchStatements();
    void memberSearchRows();
    void answersUpdateTheMember_data();
    void answersUpdateTheMember();
    void holderInquiryChangesNothing();
    void failedAnswerLeavesTheMember();

private:
    // Inserts member 9701 with settle_accounts 1, so the search's filter lists it. The company
    // name carries a doubled quote, which gives the search for O'Neil a quote to escape.
    void addMember(int cmsStatus, int remove);

    test::AdminDatabase m_admin;
};

// Fails at once when the server is not running, and clears any rows an interrupted earlier run
// left behind.
void TstAdditionalService::initTestCase()
{
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    cleanup();
}

// Runs after every test function. The pross_log pattern matches only texts that open with 9701
// followed by a parenthesis, as the log lines in answersUpdateTheMember do. An empty string from
// exec means every statement succeeded.
void TstAdditionalService::cleanup()
{
    QCOMPARE(m_admin.exec({QStringLiteral("delete from kam_1.member_user where member_inx=%1").arg(kMember),
                           QStringLiteral("delete from kam_1.iltable where illinkinx=%1").arg(kMember),
                           QStringLiteral("delete from kam_1.pross_log where prostxt like '%1(%'").arg(kMember)}),
             QString());
}

void TstAdditionalService::addMember(int cmsStatus, int remove)
{
    QCOMPARE(m_admin.exec({QStringLiteral("insert into kam_1.member_user (member_inx, client_company, username, account_no, "
                                          "bank_code, bank_code_str, account_jumin, settle_accounts, cms_status, remove) "
                                          "values (%1, 'O''Neil 상회', '홍길동', '%2', '004', '국민은행', '800101', 1, %3, %4)")
                               .arg(kMember)
                               .arg(kAccount)
                               .arg(cmsStatus)
                               .arg(remove)}),
             QString());
}

// Each row is a request that must be refused before the centre is asked, together with the single
// message it must show. "no resident number" has no payer either, yet it shows the required-fields
// text rather than the payer text.
void TstAdditionalService::refusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("bankCode");
    QTest::addColumn<QString>("payerNo");
    QTest::addColumn<QString>("socialNo");
    QTest::addColumn<QString>("removeText");
    QTest::addColumn<QString>("cmsStatusText");
    QTest::addColumn<QString>("message");
    const QString required = QStringLiteral("부가서비스 필수정보를 입력해주시기 바랍니다.");
    const QString payer = QStringLiteral("[신규신청(출금이체신청등록)], [해지신청(출금이체해지등록)] 서비스 이용시 납부자번호는 "
                                         "반드시 입력해야합니다.");
    const QString registration = QStringLiteral("[신규신청(출금이체신청등록)] 서비스 이용가능한 회원상태 또는 CMS상태가 "
                                                "아닙니다.\n\n이용가능 회원상태 : 정상, CMS상태 : 신규, 신규신청중, 신규신청불능");
    const QString cancellation = QStringLiteral("[해지신청(출금이체해지등록)] 서비스 이용가능한 CMS상태가 아닙니다.\n\n이용가능 "
                                                "CMS상태 : 신규신청완료, 출금불능, 출금완료, 해지, 해지신청중, 해지불능");
    const QString branch = QStringLiteral("[신규신청(출금이체신청등록)] 서비스 이용시 은행대표코드만 사용가능합니다.\n고객카드에서 "
                                          "은행대표코드로 수정후 사용해주시기 바랍니다.\n이용가능 은행(은행대표코드) : ");
    const QString n = QStringLiteral("정상"), fresh = QStringLiteral("신규"), done = QStringLiteral("신규신청완료");
    // Kind 0 is no service at all, so even a complete request counts as lacking the required
    // fields.
    QTest::newRow("no kind") << 0 << QStringLiteral("004") << QStringLiteral("1") << QStringLiteral("8001") << n << fresh << required;
    QTest::newRow("no bank code") << 2 << QString() << QStringLiteral("1") << QStringLiteral("8001") << n << fresh << required;
    QTest::newRow("no resident number") << 1 << QStringLiteral("004") << QString() << QString() << n << fresh << required;
    // Registration and cancellation both need a payer number. The cancellation row uses the
    // completed status, so only the missing payer can refuse it.
    QTest::newRow("registration without payer") << 2 << QStringLiteral("004") << QString() << QStringLiteral("8001") << n << fresh << payer;
    QTest::newRow("cancellation without payer") << 3 << QStringLiteral("004") << QString() << QStringLiteral("8001") << n << done << payer;
    // The member's remove or CMS status allows no registration: a cancelled member, or one whose
    // registration is already complete.
    QTest::newRow("registration of a cancelled member") << 2 << QStringLiteral("004") << QStringLiteral("1") << QStringLiteral("8001")
                                                        << QStringLiteral("해지") << fresh << registration;
    QTest::newRow("registration already done") << 2 << QStringLiteral("004") << QStringLiteral("1") << QStringLiteral("8001") << n
                                               << done << registration;
    QTest::newRow("cancellation of a new member") << 3 << QStringLiteral("004") << QStringLiteral("1") << QStringLiteral("8001") << n
                                                  << fresh << cancellation;
    // A branch code is refused with its representative bank named in the message; the unpadded 84
    // is still recognised.
    QTest::newRow("branch code 019") << 2 << QStringLiteral("019") << QStringLiteral("1") << QStringLiteral("8001") << n
                                     << QStringLiteral("신규신청불능") << branch + QStringLiteral("국민(004)");
    QTest::newRow("branch code 84 unpadded") << 2 << QStringLiteral("84") << QStringLiteral("1") << QStringLiteral("8001") << n
                                             << QStringLiteral("신규신청중") << branch + QStringLiteral("우리(020)");
}

void TstAdditionalService::refusals()
{
    QFETCH(int, kind);
    QFETCH(QString, bankCode);
    QFETCH(QString, payerNo);
    QFETCH(QString, socialNo);
    QFETCH(QString, removeText);
    QFETCH(QString, cmsStatusText);
    QFETCH(QString, message);
    OperationsFixture f;
    // An injected failure that nothing should consume. If request reached the centre, that call
    // would take the failure, and failureStillPending would turn false.
    f.injectFailure(QStringLiteral("CP_AdditionalServiceReq"), 5, QStringLiteral("called"));
    const ServiceRequest request{static_cast<ServiceKind>(kind), bankCode, QString(), kAccount, payerNo, socialNo,
                                 QStringLiteral("홍길동"), removeText, cmsStatusText};
    // request returns an empty optional on refusal. The refusal text is the only prompt, and no
    // wait was made.
    QVERIFY(!AdditionalService(f.state).request(request));
    QCOMPARE(f.prompt.texts(), QStringList{message});
    QVERIFY(f.failureStillPending(QStringLiteral("CP_AdditionalServiceReq")));
    QVERIFY(f.appControl.waits.isEmpty());
}

// A code with a representative bank maps to that bank's name and code. A representative code
// itself, such as 004 or 088, maps to nothing, as does the four-character 0190. Codes may come
// without leading zeros, as 16 shows.
void TstAdditionalService::representativeBanks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("representative");
    QTest::newRow("019") << QStringLiteral("019") << QStringLiteral("국민(004)");
    QTest::newRow("004 itself") << QStringLiteral("004") << QString();
    QTest::newRow("16") << QStringLiteral("16") << QStringLiteral("농협중앙회(011)");
    QTest::newRow("018") << QStringLiteral("018") << QStringLiteral("농협단위조합(012)");
    QTest::newRow("028") << QStringLiteral("028") << QStringLiteral("통합신한(088)");
    QTest::newRow("053") << QStringLiteral("053") << QStringLiteral("한국씨티(027)");
    QTest::newRow("086") << QStringLiteral("086") << QStringLiteral("새마을금고연합회(045)");
    QTest::newRow("049") << QStringLiteral("049") << QStringLiteral("신용협동조합중앙회(048)");
    QTest::newRow("075") << QStringLiteral("075") << QStringLiteral("우체국(071)");
    QTest::newRow("080") << QStringLiteral("080") << QStringLiteral("하나(081)");
    QTest::newRow("088 itself") << QStringLiteral("088") << QString();
    QTest::newRow("0190 is no code") << QStringLiteral("0190") << QString();
}

void TstAdditionalService::representativeBanks()
{
    QFETCH(QString, code);
    QFETCH(QString, representative);
    QCOMPARE(RepresentativeBank(code).value_or(QString()), representative);
}

// Field indexes 0 to 6 pick the searched column. For a like match the text O'Neil gets a backslash
// before its quote and is wrapped in %. Field 5 is the exception: it compares cms_status with the
// chosen status and ignores the text.
void TstAdditionalService::memberSearchStatements_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("status");  // -1: "전체"
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("hits");
    const QString text = QStringLiteral("O'Neil");
    // Only the added member's company contains O'Neil, so it is the one hit.
    QTest::newRow("0 상호") << 0 << -1 << QStringLiteral(" and client_company like '%O\\'Neil%'") << 1;
    QTest::newRow("1 고객명") << 1 << -1 << QStringLiteral(" and username like '%O\\'Neil%'") << 0;
    QTest::newRow("2 계좌번호") << 2 << -1 << QStringLiteral(" and account_no like '%O\\'Neil%'") << 0;
    QTest::newRow("3 납부자번호") << 3 << -1 << QStringLiteral(" and member_inx like '%O\\'Neil%'") << 0;
    QTest::newRow("4 예금주번호") << 4 << -1 << QStringLiteral(" and account_jumin like '%O\\'Neil%'") << 0;
    // Two members have CMS status 3: the added member and one of the others.
    QTest::newRow("5 CMS상태 신규신청완료") << 5 << 3 << QStringLiteral(" and cms_status = '3'") << 2;
    // Status -1 adds no condition, so every listed member is a hit: the others that are not
    // deleted, plus 9701.
    QTest::newRow("5 CMS상태 전체") << 5 << -1 << QString() << 7;
    QTest::newRow("6 외부참조키") << 6 << -1 << QStringLiteral(" and ext_key like '%O\\'Neil%'") << 0;
}

void TstAdditionalService::memberSearchStatements()
{
    QFETCH(int, field);
    QFETCH(int, status);
    QFETCH(QString, condition);
    QFETCH(int, hits);
    // The member is added with CMS status 3 and remove 1 before the fixture connects, so every row
    // of the table sees it.
    addMember(3, 1);
    OperationsFixture f;
    QVERIFY(f.connect());
    // cmsStatus stays unset for -1, and SearchMembers then adds no status condition.
    MemberSearchQuery query{field, QStringLiteral("O'Neil"), std::nullopt};
    if (status >= 0)
        query.cmsStatus = status;
    const MemberSearchResult result = SearchMembers(f.central, QStringLiteral("1"), query);
    // Exactly one statement is run: the select, the row's condition, then the fixed tail. The tail
    // drops deleted members (remove 4) and lists the newest member numbers first.
    QCOMPARE(f.statements, QStringList{kSelect + condition + QStringLiteral(" and remove<>'4' order by member_inx desc")});
    QCOMPARE(result.rows.size(), hits);
    QCOMPARE(result.countText, QString::number(hits));
}

void TstAdditionalService::memberSearchRows()
{
    OperationsFixture f;
    QVERIFY(f.connect());
    // Field 1 searches the username column, which matches only member 2 here.
    const MemberSearchResult found = SearchMembers(f.central, QStringLiteral("1"), {1, QStringLiteral("이서연"), std::nullopt});
    QCOMPARE(found.rows.size(), 1);
    // The first column is empty. The rest follow the columns of kSelect in order, with the quoted
    // payer number and external key and the remove and CMS status labels.
    QCOMPARE(found.rows.first().texts,
             (QStringList{QString(), QStringLiteral("서연꽃집"), QStringLiteral("이서연"), QStringLiteral("110123456789"),
                          QStringLiteral("신한은행"), QStringLiteral("088"), QStringLiteral("900215"), QStringLiteral("'2"),
                          QStringLiteral("정상"), QStringLiteral("신규"), QStringLiteral("'EXT-0002")}));
    QCOMPARE(memberSearchColumns().size(), found.rows.first().texts.size());
    const MemberFields fields = memberFieldsOf(found.rows.first().texts);
    // memberFieldsOf strips the leading quote from the payer number, so '2 becomes 2.
    QCOMPARE(fields.payerNo, QStringLiteral("2"));
    QCOMPARE(fields.bankCode, QStringLiteral("088"));
    QCOMPARE(fields.socialNo, QStringLiteral("900215"));

    // Member 8 is deleted: never listed.
    const MemberSearchResult deleted = SearchMembers(f.central, QStringLiteral("1"), {1, QStringLiteral("한유진"), std::nullopt});
    QVERIFY(deleted.rows.isEmpty());
    QCOMPARE(deleted.countText, QStringLiteral("0"));
}

// Each row is one answer code the centre gives for a registration (kind 2) or a cancellation (kind
// 3). It lists the update statement the answer must cause, the end of the history insert, the log
// text, the CMS status returned and the stored row.
void TstAdditionalService::answersUpdateTheMember_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("statusAfter");
    QTest::addColumn<QString>("row");  // cms_status|cms_status_str|cms_error|remove of the row afterwards
    const QString upd = QStringLiteral("update kam_1.member_user set ");
    const QString where = QStringLiteral(" where member_inx='9701'");
    const QString reg = QStringLiteral("'3',  'CMS 실시간 부가서비스 출금이체신청 처리결과',  'CMS상태 (신규) 에서 ");
    const QString can = QStringLiteral("'3',  'CMS 실시간 부가서비스 출금해지 처리결과',  '회원상태 (정상) 에서 (해지), CMS상태 "
                                       "(신규신청완료) 에서 ");
    const QString logHead = QStringLiteral("9701(홍길동)  [CMS 실시간 부가서비스] ");
    // 0000 completes a registration from a status below 3; the failure codes guard with <=3
    // instead.
    QTest::newRow("registration 0000")
        << 2 << QStringLiteral("0000") << upd + QStringLiteral("cms_status='3', cms_error=''") + where + QStringLiteral(" and remove='1' and cms_status<3")
        << reg + QStringLiteral("(신규신청완료) 로 변경', 9701)") << logHead + QStringLiteral("출금이체신청 정상완료, CMS상태 신규신청완료 수정")
        << QStringLiteral("신규신청완료") << QStringLiteral("3|신규신청완료||1");
    // 0016 is reported as a failure, yet it still leaves the member at CMS status 3, with the
    // code's text stored as the error.
    QTest::newRow("registration 0016")
        << 2 << QStringLiteral("0016") << upd + QStringLiteral("cms_status='3', cms_error='기등록 계좌'") + where + QStringLiteral(" and remove='1' and cms_status<=3")
        << reg + QStringLiteral("(신규신청완료) 로 변경', 9701)") << logHead + QStringLiteral("출금이체신청 실패, CMS상태 신규신청완료 수정")
        << QStringLiteral("신규신청완료") << QStringLiteral("3|신규신청완료|기등록 계좌|1");
    QTest::newRow("registration 0011")
        << 2 << QStringLiteral("0011") << upd + QStringLiteral("cms_status='2', cms_error='계좌번호 오류'") + where + QStringLiteral(" and remove='1' and cms_status<=3")
        << reg + QStringLiteral("(신규신청불능) 로 변경', 9701)") << logHead + QStringLiteral("출금이체신청 실패, CMS상태 신규신청불능 수정")
        << QStringLiteral("신규신청불능") << QStringLiteral("2|신규신청불능|계좌번호 오류|1");
    // A completed cancellation sets remove 2 and status 13. It is guarded by the list of statuses
    // a cancellation may start from.
    QTest::newRow("cancellation 0000")
        << 3 << QStringLiteral("0000") << upd + QStringLiteral("remove='2', cms_status='13', cms_error=''") + where + QStringLiteral(" and cms_status in ('3','7','8','11','12','14')")
        << can + QStringLiteral("(해지완료) 로 변경', 9701)") << logHead + QStringLiteral("출금해지 정상완료, 회원상태 해지, CMS상태 해지완료 수정")
        << QStringLiteral("해지완료") << QStringLiteral("13|해지완료||2");
    // A failed cancellation still sets remove 2, with status 14, and its update has no status
    // guard.
    QTest::newRow("cancellation 0015")
        << 3 << QStringLiteral("0015") << upd + QStringLiteral("remove='2', cms_status='14', cms_error='해지대상 없음'") + where
        << can + QStringLiteral("(해지불능) 으로 변경', 9701)") << logHead + QStringLiteral("출금해지 실패, 회원상태 해지, CMS상태 해지불능 수정")
        << QStringLiteral("해지불능") << QStringLiteral("14|해지불능|해지대상 없음|2");
}

void TstAdditionalService::answersUpdateTheMember()
{
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, update);
    QFETCH(QString, history);
    QFETCH(QString, log);
    QFETCH(QString, statusAfter);
    QFETCH(QString, row);
    const bool registration = kind == 2;
    // The member starts where its request is allowed: status 0 for a registration, 3 for a
    // cancellation, with remove 1 either way.
    addMember(registration ? 0 : 3, 1);
    OperationsFixture f;
    QVERIFY(f.connect());
    // With LedraEnabled L the result is also written to pross_log, which the log check below reads
    // back.
    f.session.LedraEnabled = QStringLiteral("L");
    // The centre answers requests on this bank and account with the row's code.
    f.centre.centre().saveAccount(QStringLiteral("004"), kAccount, QStringLiteral("홍길동"), code);

    // A registration starts from the new status, a cancellation from completed registration,
    // matching the stored status.
    const auto member = AdditionalService(f.state).request(requestFor(
        static_cast<ServiceKind>(kind), QStringLiteral("정상"), registration ? QStringLiteral("신규") : QStringLiteral("신규신청완료")));
    QVERIFY(member);
    QCOMPARE(member->cmsStatusText, statusAfter);
    QCOMPARE(member->removeText, registration ? QStringLiteral("정상") : QStringLiteral("해지"));

    // The request made twenty-one waits of 500 ms.
    QCOMPARE(f.appControl.waits, QList<int>(21, 500));
    QVERIFY(f.statements.contains(update));
    const ResultSet stored = m_admin.query(
        QStringLiteral("select cms_status, cms_status_str, cms_error, remove from kam_1.member_user where member_inx=9701"));
    QCOMPARE((QStringList{stored.field(0).text(), stored.field(1).text(), stored.field(2).text(), stored.field(3).text()}
                  .join(u'|')),
             row);
    // The history row is the statement right after the update. value() yields an empty string when
    // there is none, so the checks fail instead of reading past the end.
    const qsizetype historyAt = f.statements.indexOf(update) + 1;
    QVERIFY(f.statements.value(historyAt).startsWith(QStringLiteral("insert into kam_1.iltable (ildate,ilstat,ilcombo,ilsang,illinkinx) values ('")));
    QVERIFY2(f.statements.value(historyAt).endsWith(QStringLiteral("', ") + history), qPrintable(f.statements.value(historyAt)));
    // Exactly one history row and one matching log row exist for the member.
    QCOMPARE(m_admin.scalar(QStringLiteral("select count(*) from kam_1.iltable where illinkinx=9701")).text(), QStringLiteral("1"));
    QCOMPARE(m_admin.scalar(QStringLiteral("select prostxt from kam_1.pross_log where prostxt like '9701(%'")).text(), log);

    // The result text opens with the request kind and its code. It carries the bank name with its
    // padded code, then the name the centre holds and the answer code.
    const QString result = f.prompt.texts().value(0);
    QCOMPARE(f.prompt.entries().value(0).title, QStringLiteral("CMS 실시간 부가서비스 결과"));
    QVERIFY2(result.startsWith(registration ? QStringLiteral("거래구분 : 신규신청(51)\n") : QStringLiteral("거래구분 : 해지신청(52)\n")),
             qPrintable(result));
    QVERIFY(result.contains(QStringLiteral("\n은행(코드) : 국민은행(004)\n")));
    QVERIFY(result.contains(QStringLiteral("\n고객실명 : 홍길동\n응답코드 : ") + code + u'\n'));
}

// An account holder inquiry shows the centre's answer in full and changes no member: no update or
// insert runs.
void TstAdditionalService::holderInquiryChangesNothing()
{
    addMember(0, 1);
    OperationsFixture f;
    QVERIFY(f.connect());
    f.centre.centre().saveAccount(QStringLiteral("004"), kAccount, QStringLiteral("홍길동"), QStringLiteral("0000"));
    ServiceRequest request = requestFor(ServiceKind::HolderInquiry, QStringLiteral("정상"), QStringLiteral("신규"));
    AdditionalService(f.state).request(request);
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("거래구분 : 계좌실명조회(50)\n은행(코드) : 국민은행(004)\n지정출금계좌번호 : "
                                                          "9701-0001\n납부자번호 : 9701\n고객명 : 홍길동\n계좌주민/사업자번호 : "
                                                          "800101\n고객실명 : 홍길동\n응답코드 : 0000\n응답메세지 : 정상처리")});
    for (const QString &sql : f.statements)
        QVERIFY2(!sql.startsWith(QStringLiteral("update")) && !sql.startsWith(QStringLiteral("insert")), qPrintable(sql));
}

// The request itself succeeds, but fetching the answer fails with status 15. The error title holds
// an empty answer code, and the member keeps status 0.
void TstAdditionalService::failedAnswerLeavesTheMember()
{
    addMember(0, 1);
    OperationsFixture f;
    QVERIFY(f.connect());
    f.injectFailure(QStringLiteral("CP_AdditionalServiceRes"), 15, QStringLiteral("요청 내역이 없습니다."));
    QVERIFY(!AdditionalService(f.state).request(requestFor(ServiceKind::NewRegistration, QStringLiteral("정상"), QStringLiteral("신규"))));
    QCOMPARE(f.prompt.texts(), QStringList{test::moduleError(QStringLiteral("CMS 실시간 부가서비스 결과 (응답코드:)"), 15,
                                                                          QStringLiteral("요청 내역이 없습니다."))});
    // Not a single statement runs, so neither the member update nor a history row is written.
    QVERIFY(f.statements.isEmpty());
    QCOMPARE(m_admin.scalar(QStringLiteral("select cms_status from kam_1.member_user where member_inx=9701")).text(), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TstAdditionalService)
#include "tst_additionalservice.moc"
