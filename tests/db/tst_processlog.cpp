/*
 * Checks that WriteProcessLog sends one exact insert into the organisation database's pross_log,
 * with the number as given and the text escaped, and that the server stores that row. It also
 * checks that naming an organisation without a database ends the program with the usual failure
 * prompt.
 */
#include "db/ProcessLog.h"
#include "support/AdminDatabase.h"
#include "support/CentralFixture.h"

#include <QTest>

using namespace norva;

class TstProcessLog : public QObject {
    Q_OBJECT
private slots:
    void statementAndRow_data();
    void statementAndRow();
    void missingOrganisationDatabaseEndsProgram();

private:
    test::AdminDatabase m_admin;
};

void TstProcessLog::statementAndRow_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("statement");
    // regdate is never sent from the client: the server fills it from unix_timestamp(sysdate()).
    QTest::newRow("plain") << 0 << QStringLiteral("abc")
                           << QStringLiteral("insert into kam_1.pross_log  (`regdate`,`prosnum`,`prostxt`) values  "
                                             "(unix_timestamp(sysdate()),0,  'abc') ");
    QTest::newRow("negative, Korean") << -12 << QStringLiteral("송신 오류")
                                      << QStringLiteral("insert into kam_1.pross_log  (`regdate`,`prosnum`,`prostxt`) "
                                                        "values  (unix_timestamp(sysdate()),-12,  '송신 오류') ");
    // Both the quote and the backslash gain a backslash, so the stored text equals the input.
    QTest::newRow("quote and backslash") << 3 << QStringLiteral("it's C:\\CMS")
                                         << QStringLiteral("insert into kam_1.pross_log  (`regdate`,`prosnum`,"
                                                           "`prostxt`) values  (unix_timestamp(sysdate()),3,  "
                                                           "'it\\'s C:\\\\CMS') ");
}

void TstProcessLog::statementAndRow()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, statement);
    test::CentralFixture run;
    QVERIFY(run.connect());
    // The number column holds int, but WriteProcessLog takes qint16, hence the cast.
    WriteProcessLog(run.central, QStringLiteral("1"), text, static_cast<qint16>(number));
    QCOMPARE(run.statements, QStringList{statement});

    // The third column is 1 when regdate lies within 600 seconds of the server's current time.
    const ResultSet row = m_admin.query(QStringLiteral(
        "select prosnum, prostxt, abs(regdate - unix_timestamp()) < 600 from kam_1.pross_log order by inx desc limit 1"));
    QCOMPARE(row.field(0).toInt(), number);
    QCOMPARE(row.field(1).text(), text);
    QCOMPARE(row.field(2).text(), QStringLiteral("1"));
    // Rows above inx 2 are removed, leaving rows 1 and 2 in place for later runs.
    m_admin.exec({QStringLiteral("delete from kam_1.pross_log where inx > 2")});
}

void TstProcessLog::missingOrganisationDatabaseEndsProgram()
{
    test::CentralFixture run;
    QVERIFY(run.connect());
    // With no kam_9999 database the insert fails, which ends the program after exactly one prompt.
    QVERIFY_THROWS_EXCEPTION(test::ProgramEnded,
                             WriteProcessLog(run.central, QStringLiteral("9999"), QStringLiteral("x"), 1));
    QCOMPARE(run.prompt.entries().size(), 1);
    QVERIFY(run.prompt.texts().first().startsWith(
        QStringLiteral("데이타베이스 연결에 실패 하였습니다.(인터넷연결 상태를 확인하여 주십시오.)\n\n프로그램을 종료 합니다.")));
}

QTEST_MAIN(TstProcessLog)
#include "tst_processlog.moc"
