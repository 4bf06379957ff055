/*
 * Tests how the relay window's two lists, files that can be sent and files that cannot, are built
 * from the organisation's registration and debit tables joined with the relay's run table. A
 * shared `RelayFixture` creates the organisation once per test case and resets its tables before
 * each test. `refreshAt` fixes the server clock and then calls `RefreshRelayLists`, so deadlines
 * and the maintenance hour can be checked at chosen times. The tests check the exact list queries,
 * the cell texts and their formatting, and the row keys and check marks. They also check send and
 * receive keys around weekends and holidays, the blocked hour from 18:00 to 18:59, the relay
 * states that move a file between lists, and the organisation-code check.
 */
#include "RelayFixture.h"

#include "relay/RelayLists.h"

#include <QTest>

using namespace norva;

namespace {

// Collects one column's text from each row, in list order, so that a whole list can be compared
// against a `QStringList` in one step.
QStringList textsOf(const std::vector<RelayRow> &rows, int column)
{
    QStringList texts;
    for (const RelayRow &row : rows)
        texts << row.text(column);
    return texts;
}

}  // namespace

class TstRelayLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void listStatementsAreExact();
    void rowsCarryFiguresKeysAndChecks();
    void deadlines_data();
    void deadlines();
    void maintenanceHour_data();
    void maintenanceHour();
    void runsByRelayState_data();
    void runsByRelayState();
    void orgCodeCheck_data();
    void orgCodeCheck();

private:
    // Returns an empty optional when the refresh was refused, for example during the maintenance
    // hour.
    std::optional<RelayLists> refreshAt(const QString &serverTime);

    // Shared fixture with an admin connection for setting up tables, a prompt that records
    // messages, and the session used by the code under test.
    test::RelayFixture f;
};

void TstRelayLists::initTestCase()
{
    // Every test needs a running database server. Without one the whole test case stops here with
    // that message.
    QVERIFY2(f.admin.isOpen(), "the test database server is not running");
    // `createOrganisation` reports failure as a non-empty error text, so success is an empty
    // string.
    QCOMPARE(f.createOrganisation(), QString());
}

void TstRelayLists::cleanupTestCase()
{
    f.dropOrganisation();
}

void TstRelayLists::init()
{
    // `reset` empties the test tables before each test, so rows inserted by one test cannot show
    // up in the next.
    QCOMPARE(f.reset(), QString());
    QVERIFY(f.connect());
}

std::optional<RelayLists> TstRelayLists::refreshAt(const QString &serverTime)
{
    // The server time is set before the refresh, because deadlines and the maintenance hour are
    // judged from the server's clock and not the local one.
    f.setServerTime(serverTime);
    return RefreshRelayLists(*f.db, f.session, f.prompt);
}

void TstRelayLists::listStatementsAreExact()
{
    QStringList sent;
    // Only statements starting with "select ea" are kept. Those are the four list queries, and any
    // other statement the refresh sends is ignored.
    f.db->setStatementObserver([&sent](const QString &sql) {
        if (sql.startsWith(QStringLiteral("select ea")))
            sent << sql;
    });
    refreshAt(QStringLiteral("2027-01-14 10:00:00"));
    // `mid(filename,3,8)` drops the two-letter prefix, so "EB13270115" matches a run named
    // "13270115". Only runs of this organisation's id are joined.
    const QString join = QStringLiteral(" left join rlay.filerun on (mid(%1.filename,3,8)=filerun.filename and "
                                        "filerun.id='hv924000') where %1.pross_stat='0'");
    const QString order = QStringLiteral(" order by %1.pross_stat asc, %1.makedate desc");
    // The state text is chosen by relay status: 3 gives the transmission-error text, and 9 or 4
    // give the refused text. A missing run counts as 0.
    const QString status = QStringLiteral("CASE ifnull(filerun.stat,0) WHEN 3 THEN '전송오류' WHEN 9 THEN '전송불가' "
                                          "WHEN 4 THEN '전송불가' ELSE '기타' END t1 ,");
    const QString ea13 = QStringLiteral("ea13"), ea21 = QStringLiteral("ea21");
    // The expected order is sendable registrations, sendable debits, refused registrations,
    // refused debits. The ea21 statements carry a doubled space before "and", and the comparison
    // is character by character, so that space must stay.
    QCOMPARE(sent, (QStringList{
        QStringLiteral("select ea13.filename,'전송가능',total_cnt,create_cnt,delete_cnt,0 aa,concat(mid(ea13.filename,5,6),"
                       "'12')  from kam_9240.ea13") + join.arg(ea13) + QStringLiteral(" and ifnull(filerun.stat,0)=0") +
            order.arg(ea13),
        QStringLiteral("select ea21.filename,'전송가능',total_cnt,0,0,total_money aa,concat(mid(ea21.filename,5,6),'12')"
                       "  from kam_9240.ea21") + join.arg(ea21) + QStringLiteral("  and ifnull(filerun.stat,0)=0") +
            order.arg(ea21),
        QStringLiteral("select ea13.filename,") + status + QStringLiteral("total_cnt,create_cnt,delete_cnt,0,'' cc,'' bb,"
            "ifnull(err_msg,'')  from kam_9240.ea13") + join.arg(ea13) +
            QStringLiteral(" and ifnull(filerun.stat,0) in (9,3,4)") + order.arg(ea13),
        QStringLiteral("select ea21.filename,") + status + QStringLiteral("total_cnt,0,0,total_money,'' cc,'' bb,"
            "ifnull(err_msg,'')  from kam_9240.ea21") + join.arg(ea21) +
            QStringLiteral("  and ifnull(filerun.stat,0) in (9,3,4)") + order.arg(ea21)}));
}

void TstRelayLists::rowsCarryFiguresKeysAndChecks()
{
    // Two registration files and two debit files are inserted. Their `makedate` values decide the
    // order within each list, because the queries sort by `makedate` descending.
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.ea13 (filename, total_cnt, create_cnt, delete_cnt, "
                                          "makedate) values ('EB13270115', 1234, 1200, 34, '2027-01-10 09:00'),"
                                          " ('EB13270116', 1, 1, 0, '2027-01-11 09:00')"),
                           QStringLiteral("insert into kam_9240.ea21 (filename, total_cnt, total_money, makedate) "
                                          "values ('EB21270120', 3, 1234567, '2027-01-10 09:00'),"
                                          " ('EB21270112', 2, 20000, '2027-01-09 09:00')")}),
             QString());
    // At 10:00 on 14 January 2027, EB21270112's send day has already passed, so that debit file
    // becomes unsendable. The other three remain sendable.
    const std::optional<RelayLists> lists = refreshAt(QStringLiteral("2027-01-14 10:00:00"));
    QVERIFY(lists);
    QCOMPARE(lists->sendable.size(), 3u);
    // EB13270116 comes first because its `makedate` is the later of the two registrations. Its
    // receive key 27011812 is the Monday after that Saturday.
    QCOMPARE(lists->sendable[0].texts, (QStringList{QStringLiteral("EB13270116"), QStringLiteral("전송가능"),
                                                    QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                                                    QStringLiteral("0"), QStringLiteral("27011612"),
                                                    QStringLiteral("27011812")}));
    // Counts are shown with thousands separators: 1234 appears as "1,234".
    QCOMPARE(lists->sendable[1].text(ColCount), QStringLiteral("1,234"));
    QCOMPARE(lists->sendable[1].text(ColNew), QStringLiteral("1,200"));
    // The debit file for Wednesday 20 January is sent the business day before, "27011912", and
    // received the day after, "27012112". Its amount 1234567 is shown as "1,234,567".
    QCOMPARE(lists->sendable[2].texts, (QStringList{QStringLiteral("EB21270120"), QStringLiteral("전송가능"),
                                                    QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                                                    QStringLiteral("1,234,567"), QStringLiteral("27011912"),
                                                    QStringLiteral("27012112")}));
    for (std::size_t i = 0; i < lists->sendable.size(); ++i) {
        QVERIFY(lists->sendable[i].checked);
        // Keys are "TM" plus the 1-based position within the list, and every sendable row starts
        // out checked.
        QCOMPARE(lists->sendable[i].key, QStringLiteral("TM") + QString::number(i + 1));
    }
    QCOMPARE(lists->unsendable.size(), 1u);
    // A file that missed its deadline shows the timeout state text and only six columns, without
    // the send and receive keys.
    QCOMPARE(lists->unsendable[0].texts, (QStringList{QStringLiteral("EB21270112"), QStringLiteral("시간초과"),
                                                      QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"),
                                                      QStringLiteral("20,000")}));
    // Keys are numbered separately for each list, so the first unsendable row is "TM1" again. It
    // starts out unchecked.
    QCOMPARE(lists->unsendable[0].key, QStringLiteral("TM1"));
    QVERIFY(!lists->unsendable[0].checked);
}

void TstRelayLists::deadlines_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("serverTime");
    // An empty send key means the file is past its deadline at that server time.
    QTest::addColumn<QString>("sendKey");     // empty: too late
    QTest::addColumn<QString>("receiveKey");
    // A registration is sent on its own day before noon and received the next business day. Friday
    // 15 January 2027 gives the receive key for Monday the 18th.
    QTest::newRow("registration, its day 11:59") << "EB13270115" << "2027-01-15 11:59:59" << "27011512" << "27011812";
    // Noon on the send day itself is already too late. The cutoff is before 12:00:00.
    QTest::newRow("registration, its day 12:00") << "EB13270115" << "2027-01-15 12:00:00" << "" << "";
    QTest::newRow("registration, day before 23:00") << "EB13270115" << "2027-01-14 23:00:00" << "27011512"
                                                    << "27011812";
    // A debit for Monday 18 January must go the previous business day, Friday the 15th. It is then
    // received on Tuesday the 19th.
    QTest::newRow("debit on a Monday, Friday 11:00") << "EB21270118" << "2027-01-15 11:00:00" << "27011512"
                                                     << "27011912";
    QTest::newRow("debit on a Monday, Friday 12:00") << "EB21270118" << "2027-01-15 12:00:00" << "" << "";
    QTest::newRow("debit on a Monday, Saturday") << "EB21270118" << "2027-01-16 09:00:00" << "" << "";
    // With Monday 12 March 2029 a holiday, a debit dated Tuesday the 13th is sent on Friday the
    // 9th. Its receive key is the 14th, the day after the debit date.
    QTest::newRow("debit after a holiday Monday") << "EB21290313" << "2029-03-09 09:00:00" << "29030912"
                                                  << "29031412";
    // A registration dated Friday 9 March 2029 is received on Tuesday the 13th, because the
    // weekend and the holiday Monday are skipped.
    QTest::newRow("registration before a holiday Monday") << "EB13290309" << "2029-03-09 09:00:00" << "29030912"
                                                          << "29031312";
}

void TstRelayLists::deadlines()
{
    QFETCH(QString, fileName);
    QFETCH(QString, serverTime);
    QFETCH(QString, sendKey);
    QFETCH(QString, receiveKey);
    // The holiday row is inserted for every data row, so cases that do not reach March 2029 simply
    // ignore it. The file goes into ea13 or ea21 by its prefix.
    QCOMPARE(f.admin.exec({QStringLiteral("insert into orusystem.holiday (inday) values ('2029-03-12')"),
                           QStringLiteral("insert into kam_9240.%1 (filename) values ('%2')")
                               .arg(fileName.startsWith(QStringLiteral("EB13")) ? QStringLiteral("ea13")
                                                                                : QStringLiteral("ea21"),
                                    fileName)}),
             QString());
    const std::optional<RelayLists> lists = refreshAt(serverTime);
    QVERIFY(lists);
    if (sendKey.isEmpty()) {
        QVERIFY(lists->sendable.empty());
        // A late file must appear only in the unsendable list, with the timeout state text.
        QCOMPARE(textsOf(lists->unsendable, ColState), QStringList{QStringLiteral("시간초과")});
        return;
    }
    QVERIFY(lists->unsendable.empty());
    QCOMPARE(lists->sendable.size(), 1u);
    QCOMPARE(lists->sendable[0].text(ColSendDate), sendKey);
    QCOMPARE(lists->sendable[0].text(ColReceiveDate), receiveKey);
}

void TstRelayLists::maintenanceHour_data()
{
    QTest::addColumn<QString>("serverTime");
    QTest::addColumn<bool>("refreshed");
    // One second before 18:00 the refresh still runs.
    QTest::newRow("17:59") << "2027-01-14 17:59:59" << true;
    // From 18:00 through 18:59:59 the refresh is refused: `RefreshRelayLists` returns no lists and
    // shows the maintenance message instead.
    QTest::newRow("18:00") << "2027-01-14 18:00:00" << false;
    QTest::newRow("18:59") << "2027-01-14 18:59:59" << false;
    QTest::newRow("19:00") << "2027-01-14 19:00:00" << true;
}

void TstRelayLists::maintenanceHour()
{
    QFETCH(QString, serverTime);
    QFETCH(bool, refreshed);
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.ea13 (filename) values ('EB13270115')")}), QString());
    const std::optional<RelayLists> lists = refreshAt(serverTime);
    // `has_value` tells whether the refresh ran at all. A refused refresh leaves the caller's
    // lists as they were.
    QCOMPARE(lists.has_value(), refreshed);
    if (refreshed) {
        QVERIFY(f.prompt.entries().isEmpty());
        QCOMPARE(lists->sendable.size(), 1u);
    } else {
        QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("오후 6~7 시는 시스템 점검 시간으로 파일송신이 불가능하오니 생성하신파일은 "
                                                               "7시이후에 전송하시기 바랍니다.")});
    }
}

void TstRelayLists::runsByRelayState_data()
{
    QTest::addColumn<QString>("stat");
    // An empty `listedAs` means the file appears in neither list.
    QTest::addColumn<QString>("listedAs");  // "sendable", the refused state text, or empty for neither list
    // Status 0 is a run that is still being written. The sendable query accepts it just as it
    // accepts a missing run.
    QTest::newRow("0 being written") << "0" << "sendable";
    // Statuses 1, 2 and 5 are in neither query's filter, so such files are hidden from both lists.
    QTest::newRow("1 ready") << "1" << "";
    QTest::newRow("2") << "2" << "";
    QTest::newRow("3 error") << "3" << "전송오류";
    QTest::newRow("4 refused") << "4" << "전송불가";
    QTest::newRow("5 transmitted") << "5" << "";
    QTest::newRow("9 refused") << "9" << "전송불가";
}

void TstRelayLists::runsByRelayState()
{
    QFETCH(QString, stat);
    QFETCH(QString, listedAs);
    // The third run belongs to another organisation id with status 3. It must not affect this
    // organisation's lists, because the join is limited to hv924000.
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.ea13 (filename, total_cnt, create_cnt) values "
                                          "('EB13270115', 1500, 1500)"),
                           QStringLiteral("insert into kam_9240.ea21 (filename, total_cnt, total_money) values "
                                          "('EB21270120', 2, 1000000)"),
                           QStringLiteral("insert into rlay.filerun (filename, id, stat, err_msg) values "
                                          "('13270115', 'hv924000', '%1', '건수 오류'), "
                                          "('21270120', 'hv924000', '%1', NULL), "
                                          "('13270115', 'hv000001', '3', 'other organisation')").arg(stat)}),
             QString());
    const std::optional<RelayLists> lists = refreshAt(QStringLiteral("2027-01-14 10:00:00"));
    QVERIFY(lists);
    // With status 0 both files are sendable, registration first and then debit.
    if (listedAs == QStringLiteral("sendable")) {
        QCOMPARE(textsOf(lists->sendable, ColFileName),
                 (QStringList{QStringLiteral("EB13270115"), QStringLiteral("EB21270120")}));
        QVERIFY(lists->unsendable.empty());
    } else if (listedAs.isEmpty()) {
        QVERIFY(lists->sendable.empty());
        QVERIFY(lists->unsendable.empty());
    } else {
        QVERIFY(lists->sendable.empty());
        QCOMPARE(lists->unsendable.size(), 2u);
        // A refused registration row carries nine columns. The two empty columns are the query's
        // blank literals, followed by the run's error message.
        QCOMPARE(lists->unsendable[0].texts,
                 (QStringList{QStringLiteral("EB13270115"), listedAs, QStringLiteral("1,500"), QStringLiteral("1,500"),
                              QStringLiteral("0"), QStringLiteral("0"), QString(), QString(),
                              QStringLiteral("건수 오류")}));
        QCOMPARE(lists->unsendable[1].text(ColAmount), QStringLiteral("1,000,000"));
        // A NULL `err_msg` is shown as an empty text because of `ifnull(err_msg,'')`.
        QCOMPARE(lists->unsendable[1].text(ColError), QString());
        // The debit row is second in the unsendable list, so its key is "TM2".
        QCOMPARE(lists->unsendable[1].key, QStringLiteral("TM2"));
    }
}

void TstRelayLists::orgCodeCheck_data()
{
    QTest::addColumn<QString>("orgCode");
    QTest::addColumn<bool>("accepted");
    // An accepted code is exactly 8 characters and starts with lower-case "hv".
    QTest::newRow("hv and 8 characters") << "hv123456" << true;
    QTest::newRow("7 characters") << "hv12345" << false;
    QTest::newRow("9 characters") << "hv1234567" << false;
    // The prefix check is case-sensitive.
    QTest::newRow("upper case HV") << "HV123456" << false;
    QTest::newRow("other prefix") << "ab123456" << false;
}

void TstRelayLists::orgCodeCheck()
{
    QFETCH(QString, orgCode);
    QFETCH(bool, accepted);
    QCOMPARE(isRelayOrgCode(orgCode), accepted);
}

QTEST_GUILESS_MAIN(TstRelayLists)
#include "tst_relaylists.moc"
