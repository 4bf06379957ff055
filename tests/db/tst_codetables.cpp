/*
 * Checks, against a running database server, how code tables become SQL CASE fragments kept on the
 * session and entries in a combo box. The code tables come from comboload rows and from the branch
 * and agency tables. initTestCase sets up the data every test reads: an organisation database
 * kam_901 with comboload shaped like kam_1's, plus branches, an agency and code groups in
 * orusystem. Each test opens its own CentralFixture, which records every statement sent, so tests
 * check both the result and the exact SQL. cleanupTestCase removes what initTestCase added and
 * gives the parked groups back their names.
 */
#include "db/CodeCombo.h"
#include "db/CodeTables.h"
#include "support/AdminDatabase.h"
#include "support/CentralFixture.h"

#include <QComboBox>
#include <QTest>

using namespace norva;

namespace {

// Parked during the test so that the shared groups hold only this test's rows.
const QStringList kSharedGroups = {QStringLiteral("cmsstat"), QStringLiteral("creditcard")};

}  // namespace

// QTest runs these private slots in declaration order, with initTestCase before all others and
// cleanupTestCase after them.
class TstCodeTables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void fragments_data();
    void fragments();
    void headOfficeWithoutBranches();
    void comboStatement_data();
    void comboStatement();
    void comboFilling_data();
    void comboFilling();

private:
    // Administrative connection used only to build and remove the test rows, apart from the
    // connection each test opens through CentralFixture.
    test::AdminDatabase m_admin;
};

void TstCodeTables::initTestCase()
{
    // Without a reachable server nothing below can run, so the whole case stops here with this
    // message.
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    // Comparing with an empty string expects exec to report no error text for any statement. The
    // order matters. Dropping first lets a leftover kam_901 from an earlier run not fail the
    // create. The parked update must come before the orusystem inserts so that cmsstat and
    // creditcard then hold only these rows. Branch 902's name carries a doubled quote, which
    // stores one quote in the name.
    QCOMPARE(m_admin.exec({
                 QStringLiteral("drop database if exists kam_901"),
                 QStringLiteral("create database kam_901 character set euckr"),
                 QStringLiteral("create table kam_901.comboload like kam_1.comboload"),
                 QStringLiteral("insert into kam_901.comboload (combodivide, combotext, combodata) values "
                                "('settleacnt', 'CMS자동이체', 1), ('settleacnt', '신용카드', 4), "
                                "('tallysheet', '현금영수증', 3)"),
                 QStringLiteral("insert into orusystem.company_branch (brinx, perinx, id, company) values "
                                "(901, 901, 'tcbranch1', '강남지점'), (902, 901, 'tcbranch2', 'O''Neil 지점')"),
                 QStringLiteral("insert into orusystem.company_agency (aginx, rootinx, rootbrinx, id, company) values "
                                "(901, 901, 901, 'tcagency', '역삼대리점')"),
                 QStringLiteral("update orusystem.comboload set combodivide=concat('parked_', combodivide) "
                                "where combodivide in ('cmsstat','creditcard')"),
                 QStringLiteral("insert into orusystem.comboload (combodivide, combotext, combodata) values "
                                "('cmsstat', '신규', 0), ('cmsstat', '출금완료', 8), ('creditcard', '국민카드', 1), "
                                "('tcbank', '국민은행', 4), ('tcbank', '신한은행', 88), ('tcbank', '우리은행', 20), "
                                "('tcone', '하나', 7)"),
             }),
             QString());
}

void TstCodeTables::cleanupTestCase()
{
    // The result is not checked, so a partly failed teardown cannot hide the test results.
    // substring(combodivide, 8) drops the seven characters of "parked_", turning "parked_cmsstat"
    // back into "cmsstat".
    m_admin.exec({
        QStringLiteral("drop database if exists kam_901"),
        QStringLiteral("delete from orusystem.company_branch where perinx=901"),
        QStringLiteral("delete from orusystem.company_agency where rootinx=901"),
        QStringLiteral("delete from orusystem.comboload where combodivide in ('cmsstat','creditcard','tcbank','tcone')"),
        QStringLiteral("update orusystem.comboload set combodivide=substring(combodivide, 8) "
                       "where combodivide in ('parked_cmsstat','parked_creditcard')"),
    });
}

// Each row names a slot of session.CodeCaseSql and the whole fragment expected there. Fragments
// are compared character for character, double spaces and the \r\n in row 3 included.
void TstCodeTables::fragments_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fragment");
    // Head office 0 comes first, then the branches whose perinx is 901. The quote stored in branch
    // 902's name appears backslash-escaped inside the SQL literal.
    QTest::newRow("0 branches") << 0
                                << QStringLiteral(" CASE member_user.branch_inx WHEN 0 THEN '본사' WHEN 901 THEN '강남지점' "
                                                  "WHEN 902 THEN 'O\\'Neil 지점'  END ");
    QTest::newRow("1 agencies") << 1
                                << QStringLiteral(" CASE member_user.agency_inx WHEN 0 THEN '지사' WHEN 901 THEN "
                                                  "'역삼대리점'  END ");
    // These two codes come from kam_901.comboload's settleacnt group, so OrgDbIndex picks the
    // database. The tallysheet row in the same table shows up only under slot 5.
    QTest::newRow("2 settlement kinds")
        << 2 << QStringLiteral(" CASE settle_accounts  WHEN 1 THEN 'CMS자동이체' WHEN 4 THEN '신용카드'  END ");
    // settle_accounts=4 chooses between two CASE lists that differ only in the text for code 8.
    // Both lists map -1 to an empty text.
    QTest::newRow("3 cms status by settlement kind")
        << 3
        << QStringLiteral("if(member_user.settle_accounts=4, CASE member_user.cms_status WHEN -1 THEN ''WHEN 0 THEN "
                          "'신규' WHEN 8 THEN '출금승인완료'  END ,\r\n CASE member_user.cms_status WHEN -1 THEN ''WHEN 0 "
                          "THEN '신규' WHEN 8 THEN '출금완료'  END )");
    // None of these four codes is among the rows initTestCase inserts.
    QTest::newRow("4 account kinds")
        << 4
        << QStringLiteral(" CASE account_divide WHEN 1 THEN '월매출' WHEN 2 THEN '수시매출' WHEN 3 THEN '할부매출' "
                          "WHEN 4 THEN '기간매출' END ");
    QTest::newRow("5 tax kinds") << 5 << QStringLiteral(" CASE p_tax WHEN 3 THEN '현금영수증'  END ");
    // The group is the one named by session.BankCodeSet. Its rows were inserted as codes 4, 88, 20
    // and come out sorted by code as 4, 20, 88.
    QTest::newRow("6 banks of BankCodeSet")
        << 6
        << QStringLiteral(" CASE mid(member_user.bank_code,1,3) WHEN -1 THEN '' WHEN 4 THEN '국민은행' WHEN 20 THEN "
                          "'우리은행' WHEN 88 THEN '신한은행'  END ");
    // creditcard holds only the one row added after parking, plus the -1 arm for an empty text.
    QTest::newRow("7 card companies")
        << 7 << QStringLiteral(" CASE member_user.bank_code WHEN -1 THEN '' WHEN 1 THEN '국민카드'  END ");
}

void TstCodeTables::fragments()
{
    QFETCH(int, index);
    QFETCH(QString, fragment);
    test::CentralFixture run;
    QVERIFY(run.connect());
    // These are the session values LoadCodeCases reads: the head office selects branches and
    // agencies, OrgDbIndex names kam_901, and BankCodeSet names the bank group.
    run.session.HeadOfficeIndex = 901;
    run.session.OrgDbIndex = QStringLiteral("901");
    run.session.BankCodeSet = QStringLiteral("tcbank");
    LoadCodeCases(run.central, run.session);
    // CodeCaseSql is indexed with std::size_t, hence the cast from the int column.
    QCOMPARE(run.session.CodeCaseSql[static_cast<std::size_t>(index)], fragment);
    // The branch query must be the first statement sent, and the settleacnt lookup must address
    // the organisation database rather than orusystem.
    QCOMPARE(run.statements.first(),
             QStringLiteral("select brinx,company from orusystem.company_branch where perinx=901"));
    QVERIFY(run.statements.contains(
        QStringLiteral("select combodata,combotext from kam_901.comboload where combodivide='settleacnt'")));
}

// Head office 3 has no branches added by this test, and the branch fragment still keeps its WHEN 0
// arm, so an empty branch list still yields a complete CASE.
void TstCodeTables::headOfficeWithoutBranches()
{
    test::CentralFixture run;
    QVERIFY(run.connect());
    run.session.HeadOfficeIndex = 3;
    run.session.OrgDbIndex = QStringLiteral("3");
    run.session.BankCodeSet = QStringLiteral("bank");
    LoadCodeCases(run.central, run.session);
    QCOMPARE(run.session.CodeCaseSql[0], QStringLiteral(" CASE member_user.branch_inx WHEN 0 THEN '본사'  END "));
}

// CodeComboEntries must send exactly one statement, compared here in full.
void TstCodeTables::comboStatement_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("statement");
    QTest::newRow("code group") << QStringLiteral("cmsstat")
                                << QStringLiteral(" select cboinx,combodivide,combotext,combodata  from "
                                                  "orusystem.comboload where combodivide='cmsstat' order by combodata");
    // A group beginning with "bank" is expected with its condition written twice. The test fixes
    // that exact text.
    QTest::newRow("bank group") << QStringLiteral("bank2")
                                << QStringLiteral(" select cboinx,combodivide,combotext,combodata  from "
                                                  "orusystem.comboload where combodivide='bank2' and "
                                                  "combodivide='bank2' order by combodata");
    // Each quote in the group name is preceded by a backslash, so the whole name stays one literal
    // instead of adding an or condition.
    QTest::newRow("quote in group") << QStringLiteral("x' or '1'='1")
                                    << QStringLiteral(" select cboinx,combodivide,combotext,combodata  from "
                                                      "orusystem.comboload where combodivide='x\\' or \\'1\\'=\\'1' "
                                                      "order by combodata");
}

void TstCodeTables::comboStatement()
{
    QFETCH(QString, group);
    QFETCH(QString, statement);
    test::CentralFixture run;
    QVERIFY(run.connect());
    const CodeComboFill fill = CodeComboEntries(run.central, group, {});
    QCOMPARE(run.statements, QStringList{statement});
    // Only the quoted name is known to match no group. The other groups may hold rows.
    if (group.contains(u'\''))
        QVERIFY(fill.entries.empty());
}

// texts and codes list every item in order, with an invalid QVariant as the data of the first
// item. selected is the expected current index after filling.
void TstCodeTables::comboFilling_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("firstItem");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("codes");
    QTest::addColumn<int>("selected");
    // The first item sits at index 0 with no data and is selected. The bank rows follow in code
    // order 4, 20, 88, not in insert order.
    QTest::newRow("first item and three rows")
        << QStringLiteral("tcbank") << QStringLiteral("전체")
        << QStringList{QStringLiteral("전체"), QStringLiteral("국민은행"), QStringLiteral("우리은행"),
                       QStringLiteral("신한은행")}
        << QVariantList{QVariant(), 4, 20, 88} << 0;
    // With no first item, nothing is selected and the index is -1, even though one row was added.
    QTest::newRow("one row, no first item") << QStringLiteral("tcone") << QString()
                                            << QStringList{QStringLiteral("하나")} << QVariantList{7} << -1;
    // A group with no rows still gets the first item, but the current index stays -1.
    QTest::newRow("first item only") << QStringLiteral("tcnone") << QStringLiteral("선택")
                                     << QStringList{QStringLiteral("선택")} << QVariantList{QVariant()} << -1;
}

void TstCodeTables::comboFilling()
{
    QFETCH(QString, group);
    QFETCH(QString, firstItem);
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, codes);
    QFETCH(int, selected);
    test::CentralFixture run;
    QVERIFY(run.connect());
    QComboBox combo;
    // The stale "old" item must be gone afterwards, so filling replaces the contents rather than
    // appending to them.
    combo.addItems({QStringLiteral("old")});
    FillCodeCombo(&combo, run.central, group, firstItem);
    QStringList shownTexts;
    QVariantList shownCodes;
    // Every item's text and data are read back so that order, count and stored codes are all
    // compared.
    for (int i = 0; i < combo.count(); ++i) {
        shownTexts << combo.itemText(i);
        shownCodes << combo.itemData(i);
    }
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownCodes, codes);
    QCOMPARE(combo.currentIndex(), selected);
}

// QTEST_MAIN builds a QApplication, which the QComboBox widgets need.
QTEST_MAIN(TstCodeTables)
#include "tst_codetables.moc"
