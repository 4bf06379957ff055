/*
 * Tests the business-day calendar against the test database server. Each function is checked in
 * two forms: one that asks the database, and one that walks a HolidayTable loaded once. Saturdays
 * and Sundays count as holidays even when not listed. initTestCase replaces that year's holiday
 * rows and loads the table, and cleanupTestCase deletes the rows again. One test compares both
 * forms day by day across the test months, and another checks that loading the table takes one
 * statement.
 */
#include "db/BusinessCalendar.h"
#include "db/CentralConnection.h"
#include "db/Database.h"
#include "db/HolidayTable.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"
#include "support/AdminDatabase.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

#include <QTest>

using namespace norva;

namespace {

// Parses an ISO date; text that does not parse gives an invalid QDate.
QDate day(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

}  // namespace

// Holidays of this test lie in 2031, away from the demo calendar: Friday 7 and Monday 17 March, the
// run 1-12 April, and 6 May stored with a trailing blank.
class TstCalendar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void isHoliday_data();
    void isHoliday();
    void isHolidayAsksForTheDate();
    void addBusinessDays_data();
    void addBusinessDays();
    void previousBusinessDay_data();
    void previousBusinessDay();
    void tableWalksEqualDatabaseWalks();
    void tableReadsHolidaysOnce();

private:
    test::TestEnvironment m_env;
    SessionState m_session;
    test::ScriptedPrompt m_prompt;
    test::TestAppControl m_appControl;
    // Declared after m_prompt and m_appControl, which it is built from, so members initialise in
    // that order and both exist first.
    Database m_db{m_prompt, m_appControl};
    test::AdminDatabase m_admin;
    // Empty until initTestCase loads it after connecting.
    HolidayTable m_table;
};

void TstCalendar::initTestCase()
{
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    // The trailing blank on one date checks that stored values are matched despite it.
    QString days = QStringLiteral("('2031-03-07'), ('2031-03-17'), ('2031-05-06 ')");
    for (QDate date = day("2031-04-01"); date <= day("2031-04-12"); date = date.addDays(1))
        days += QStringLiteral(", ('") + date.toString(Qt::ISODate) + QStringLiteral("')");
    // Deleting first keeps reruns after a failed run from storing duplicate rows; exec returns an
    // empty string when every statement succeeds.
    QCOMPARE(m_admin.exec({QStringLiteral("delete from orusystem.holiday where inday like '2031-%'"),
                           QStringLiteral("insert into orusystem.holiday (inday) values ") + days}),
             QString());
    ConfigStore config(m_env.paths(), m_session);
    QVERIFY(DbConnect(m_db, config, m_env.service(), m_session));
    m_table = HolidayTable::load(m_db);
}

void TstCalendar::cleanupTestCase()
{
    m_admin.exec({QStringLiteral("delete from orusystem.holiday where inday like '2031-%'")});
}

void TstCalendar::isHoliday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("holiday");
    QTest::newRow("plain Wednesday") << day("2031-03-12") << false;
    // Not listed, but weekend days count as holidays.
    QTest::newRow("Saturday, not listed") << day("2031-03-08") << true;
    QTest::newRow("Sunday, not listed") << day("2031-03-09") << true;
    QTest::newRow("listed Friday") << day("2031-03-07") << true;
    QTest::newRow("listed with a trailing blank") << day("2031-05-06") << true;
    // The run ends on Saturday 12 April; Sunday follows, so Monday 14 is a business day.
    QTest::newRow("day after a run") << day("2031-04-14") << false;
}

void TstCalendar::isHoliday()
{
    QFETCH(QDate, date);
    QFETCH(bool, holiday);
    QCOMPARE(IsHoliday(m_db, date), holiday);
    QCOMPARE(m_table.IsHoliday(date), holiday);
}

void TstCalendar::isHolidayAsksForTheDate()
{
    QStringList sent;
    m_db.setStatementObserver([&sent](const QString &sql) { sent << sql; });
    IsHoliday(m_db, day("2031-03-12"));
    m_db.setStatementObserver({});
    // A single count query for one date, with a leading space and the ISO date quoted.
    QCOMPARE(sent, QStringList{QStringLiteral(" select count(inday) from orusystem.holiday where inday='2031-03-12'")});
}

void TstCalendar::addBusinessDays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("Friday + 1, plain weekend") << day("2031-03-21") << 1 << day("2031-03-24");
    // Saturday and Sunday are skipped, and Monday 17 is listed, so one business day lands on
    // Tuesday.
    QTest::newRow("Friday + 1, holiday Monday") << day("2031-03-14") << 1 << day("2031-03-18");
    QTest::newRow("Thursday + 2 over the weekend and a holiday") << day("2031-03-13") << 2 << day("2031-03-18");
    QTest::newRow("Saturday + 1") << day("2031-03-08") << 1 << day("2031-03-10");
    QTest::newRow("0 on a business day") << day("2031-03-12") << 0 << day("2031-03-12");
    // Adding zero on a non-business day moves forward: Saturday, then Sunday, then the holiday
    // Monday, landing on Tuesday 18.
    QTest::newRow("0 on a Saturday before a holiday Monday") << day("2031-03-15") << 0 << day("2031-03-18");
    // From Monday 31 March, 1 to 12 April are listed and 13 is a Sunday, so one day lands on 14
    // April.
    QTest::newRow("+ 1 over a run of holidays") << day("2031-03-31") << 1 << day("2031-04-14");
}

void TstCalendar::addBusinessDays()
{
    QFETCH(QDate, date);
    QFETCH(int, n);
    QFETCH(QDate, expected);
    QCOMPARE(AddBusinessDays(m_db, date, static_cast<qint16>(n)), expected);
    // The table form takes the date first and a test from the table, in place of the database.
    QCOMPARE(AddBusinessDays(date, static_cast<qint16>(n), m_table.test()), expected);
}

void TstCalendar::previousBusinessDay_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("Monday, plain Friday") << day("2031-03-24") << day("2031-03-21");
    // Friday 7 is listed, so the previous business day is Thursday 6.
    QTest::newRow("Monday, holiday Friday") << day("2031-03-10") << day("2031-03-06");
    QTest::newRow("Tuesday after a holiday Monday") << day("2031-03-18") << day("2031-03-14");
    QTest::newRow("Wednesday") << day("2031-03-12") << day("2031-03-11");
    QTest::newRow("after a run of holidays") << day("2031-04-14") << day("2031-03-31");
}

void TstCalendar::previousBusinessDay()
{
    QFETCH(QDate, date);
    QFETCH(QDate, expected);
    QCOMPARE(PreviousBusinessDay(m_db, date), expected);
    QCOMPARE(PreviousBusinessDay(date, m_table.test()), expected);
}

void TstCalendar::tableWalksEqualDatabaseWalks()
{
    // The range covers every listed holiday, with weekends on both sides, so any difference
    // between the two forms would show.
    for (QDate date = day("2031-02-25"); date <= day("2031-05-10"); date = date.addDays(1)) {
        QCOMPARE(AddBusinessDays(date, 1, m_table.test()), AddBusinessDays(m_db, date, 1));
        QCOMPARE(PreviousBusinessDay(date, m_table.test()), PreviousBusinessDay(m_db, date));
    }
}

void TstCalendar::tableReadsHolidaysOnce()
{
    int statements = 0;
    // Counts every statement sent; loading should send one, and walks on the table send none.
    m_db.setStatementObserver([&statements](const QString &) { ++statements; });
    const HolidayTable table = HolidayTable::load(m_db);
    AddBusinessDays(day("2031-03-31"), 1, table.test());
    PreviousBusinessDay(day("2031-04-14"), table.test());
    m_db.setStatementObserver({});
    QCOMPARE(statements, 1);
}

QTEST_GUILESS_MAIN(TstCalendar)
#include "tst_calendar.moc"
