/*
 * Exercises the Database layer against a running server. It covers connecting through hosts taken
 * from Login.ini or the service default, EUC-KR text round trips, null versus empty fields,
 * ResultSet navigation, the quoting helpers, failures that end the program, server time formats
 * and DbTransaction. initTestCase creates norva_scratch with a single table and grants the
 * application user access to it. init gives every test a fresh environment, prompt, session and
 * Database and empties the table, so no rows or settings carry from one test to the next. A
 * failure that ends the program arrives as a thrown test::ProgramEnded, and ScriptedPrompt records
 * what was shown so tests can compare the texts.
 */
#include "db/CentralConnection.h"
#include "db/Database.h"
#include "db/DbTransaction.h"
#include "db/SqlText.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"
#include "support/AdminDatabase.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

#include <QScopeGuard>
#include <QTest>

#include <ctime>
#include <optional>

using namespace norva;
using test::ProgramEnded;

// Each test builds its own connection through connect() or DbConnect, because init replaces the
// Database before every test.
class TstDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void connectsToHostOfLoginIni_data();
    void connectsToHostOfLoginIni();
    void lostConnectionIsReportedAndOpenedAgain();
    void connectFailsQuicklyOnClosedPort();
    void koreanTextTravelsAsEucKr();
    void nullIsDistinctFromEmpty();
    void fieldsByPositionAndName();
    void quotedValuesCannotChangeStatements_data();
    void quotedValuesCannotChangeStatements();
    void ordinaryValuesKeepStatementsExact();
    void orgDatabaseNeedsDigits();
    void failingQueryEndsProgram();
    void failingExecuteShowsServerError();
    void serverNowFormats_data();
    void serverNowFormats();
    void transactionKeepsOrDropsItsRows_data();
    void transactionKeepsOrDropsItsRows();

private:
    // QVERIFY inside a helper returns only from the helper, so a failed connect marks the test
    // failed but the calling test carries on.
    void connect();

    std::unique_ptr<test::TestEnvironment> m_env;
    SessionState m_session;
    test::ScriptedPrompt m_prompt;
    test::TestAppControl m_appControl;
    // Declared after the prompt and app control it receives, so it is destroyed before them, as
    // members are destroyed in reverse order.
    std::unique_ptr<Database> m_db;
    test::AdminDatabase m_admin;
};

void TstDatabase::initTestCase()
{
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    QCOMPARE(m_admin.exec({QStringLiteral("drop database if exists norva_scratch"),
                           QStringLiteral("create database norva_scratch character set euckr"),
                           QStringLiteral("create table norva_scratch.t (id int auto_increment primary key, "
                                          "name varchar(40), note varchar(40)) character set euckr"),
                           QStringLiteral("grant all on norva_scratch.* to 'norvacms'@'127.0.0.1'"),
                           QStringLiteral("grant all on norva_scratch.* to 'norvacms'@'localhost'")}),
             QString());
}

void TstDatabase::cleanupTestCase()
{
    m_admin.exec({QStringLiteral("drop database if exists norva_scratch")});
}

void TstDatabase::init()
{
    // A new environment per test keeps Login.ini and service values written by one test out of the
    // next.
    m_env = std::make_unique<test::TestEnvironment>();
    m_prompt.clear();
    m_session = SessionState();
    m_db = std::make_unique<Database>(m_prompt, m_appControl);
    // Deleting rows rather than dropping the table keeps the table and the grants from
    // initTestCase.
    m_admin.exec({QStringLiteral("delete from norva_scratch.t")});
}

void TstDatabase::connect()
{
    ConfigStore config(m_env->paths(), m_session);
    QVERIFY(DbConnect(*m_db, config, m_env->service(), m_session));
}

void TstDatabase::connectsToHostOfLoginIni_data()
{
    QTest::addColumn<QString>("loginIniHost");
    QTest::addColumn<QString>("serviceDefault");
    QTest::newRow("from Login.ini") << test::TestEnvironment::databaseHost() << QStringLiteral("127.0.0.1:1");
    QTest::newRow("empty key uses default") << QString() << test::TestEnvironment::databaseHost();
    // Several hosts stand in for each other (nodes of a cluster): the first that answers, in their order.
    QTest::newRow("second of the hosts of Login.ini")
        << QStringLiteral("127.0.0.1:1,") + test::TestEnvironment::databaseHost() << QStringLiteral("127.0.0.1:1");
    // Hosts may be separated by comma, semicolon, spaces or a tab. Here the refused ports 1 and 2
    // come before the working host in the default.
    QTest::newRow("third of the default hosts")
        << QString() << QStringLiteral("127.0.0.1:1; 127.0.0.1:2 ") + test::TestEnvironment::databaseHost();
    QTest::newRow("hosts apart by a tab")
        << QStringLiteral("127.0.0.1:1\t") + test::TestEnvironment::databaseHost() << QStringLiteral("127.0.0.1:1");
}

void TstDatabase::connectsToHostOfLoginIni()
{
    QFETCH(QString, loginIniHost);
    QFETCH(QString, serviceDefault);
    m_env->setServiceValue(QStringLiteral("CentralDb"), QStringLiteral("DefaultHost"), serviceDefault);
    ConfigStore config(m_env->paths(), m_session);
    config.WriteLoginIni(QStringLiteral("SYSTEM"), QStringLiteral("DBCONNIP"), loginIniHost);
    QVERIFY(DbConnect(*m_db, config, m_env->service(), m_session));
    // The stored connection string names the driver and the orusystem database, and it must not
    // carry the service password.
    QVERIFY(m_session.ConnectionString.startsWith(QStringLiteral("Driver={MySQL Driver(Exp)};DATABASE=orusystem;SERVER=")));
    QVERIFY(!m_session.ConnectionString.contains(m_env->service().centralDb.password));
    // After connecting, the session's client and result character sets are both euckr. field(1) is
    // the second column.
    QCOMPARE(m_db->DbQuery(QStringLiteral("select @@character_set_client, @@character_set_results")).field(1).text(),
             QStringLiteral("euckr"));
    // The port reported is that of the host that answered, not of the refused hosts tried before
    // it.
    QCOMPARE(m_db->endpoint().port, test::TestEnvironment::databasePort());
}

// A connection the server drops is reported to work that asked for it, and opened again with its session
// set up as before; without asking, the program ends as for any failing statement.
void TstDatabase::lostConnectionIsReportedAndOpenedAgain()
{
    connect();
    QStringList sent;
    m_db->setStatementObserver([&sent](const QString &sql) { sent << sql; });
    // The admin connection kills this connection by its own connection_id, just as the server
    // would drop it.
    const auto dropConnection = [this] {
        const QString id = m_db->DbQuery(QStringLiteral("select connection_id()")).field(0).text();
        QCOMPARE(m_admin.exec({QStringLiteral("kill ") + id}), QString());
    };
    dropConnection();
    // While loss is set to throw, DbQuery raises DbConnectionLost to the caller instead of
    // prompting, and the setting is turned off again straight after.
    m_db->setConnectionLossThrows(true);
    QVERIFY_THROWS_EXCEPTION(DbConnectionLost, m_db->DbQuery(QStringLiteral("select 1")));
    m_db->setConnectionLossThrows(false);
    QVERIFY(m_prompt.entries().isEmpty());

    sent.clear();
    // reconnect must send only the character set statement. The Korean round trip that follows
    // shows that statement took effect on the new connection.
    QVERIFY(m_db->reconnect());
    QCOMPARE(sent, QStringList{QStringLiteral("set CHARACTER set euckr;")});
    QCOMPARE(m_db->DbQuery(QStringLiteral("select '똠방각하'")).field(0).text(), QStringLiteral("똠방각하"));

    dropConnection();
    // With throwing off, the same loss ends the program.
    QVERIFY_THROWS_EXCEPTION(test::ProgramEnded, m_db->DbQuery(QStringLiteral("select 1")));
}

void TstDatabase::connectFailsQuicklyOnClosedPort()
{
    ConfigStore config(m_env->paths(), m_session);
    config.WriteLoginIni(QStringLiteral("SYSTEM"), QStringLiteral("DBCONNIP"), QStringLiteral("127.0.0.1:1"));
    // A refused host makes DbConnect return false without showing any prompt.
    QVERIFY(!DbConnect(*m_db, config, m_env->service(), m_session));
    QVERIFY(m_prompt.entries().isEmpty());
}

void TstDatabase::koreanTextTravelsAsEucKr()
{
    connect();
    m_db->DbExecute(QStringLiteral("insert into norva_scratch.t (name) values ('국민은행 똠방각하')"));
    const ResultSet rows = m_db->DbQuery(QStringLiteral("select name, hex(name) from norva_scratch.t"));
    QCOMPARE(rows.field(0).text(), QStringLiteral("국민은행 똠방각하"));
    // The stored bytes are compared in hex, so this checks what the euckr column holds, not only
    // what reads back.
    QCOMPARE(rows.field(1).text().left(16), QStringLiteral("B1B9B9CEC0BAC7E0"));
    // What another client stored as EUC-KR reads back as the same text.
    m_admin.exec({QStringLiteral("insert into norva_scratch.t (name) values (0xC8ABB1E6B5BF)")});
    QCOMPARE(m_db->DbQuery(QStringLiteral("select name from norva_scratch.t where name='홍길동'")).rowCount(), 1u);
}

void TstDatabase::nullIsDistinctFromEmpty()
{
    connect();
    // NULL, empty text and zero in one row. Only isNull tells the first two apart, since both read
    // as empty text.
    ResultSet rows = m_db->DbQuery(QStringLiteral("select NULL, '', 0"));
    QVERIFY(rows.field(0).isNull());
    QCOMPARE(rows.field(0).text(), QString());
    QVERIFY(!rows.field(1).isNull());
    QCOMPARE(rows.field(1).text(), QString());
    QCOMPARE(rows.field(2).toInt(), 0);
}

void TstDatabase::fieldsByPositionAndName()
{
    connect();
    ResultSet rows = m_db->DbQuery(QStringLiteral("select 1 as no, 'a' as subject union all select 2, 'b'"));
    QCOMPARE(rows.rowCount(), 2u);
    // The lookup by name ignores case: "SUBJECT" finds the column aliased subject.
    QCOMPARE(rows.field(QStringLiteral("SUBJECT")).text(), QStringLiteral("a"));
    rows.moveNext();
    QCOMPARE(rows.field(0).toInt(), 2);
    // Moving past the last row sets eof, and reading a field there gives null rather than failing.
    rows.moveNext();
    QVERIFY(rows.eof());
    QVERIFY(rows.field(0).isNull());
}

// Each value tries to end its literal early. A trailing backslash would otherwise escape the
// closing quote, and the last two rows put Korean text right before a quote.
void TstDatabase::quotedValuesCannotChangeStatements_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("quote") << QStringLiteral("x' or '1'='1");
    QTest::newRow("backslash before quote") << QStringLiteral("a\\' , note='hacked");
    QTest::newRow("trailing backslash") << QStringLiteral("c:\\");
    QTest::newRow("korean with quote") << QStringLiteral("홍'길동");
    QTest::newRow("cp949 syllable then quote") << QStringLiteral("똠'");
}

void TstDatabase::quotedValuesCannotChangeStatements()
{
    QFETCH(QString, value);
    connect();
    // sqlEscape adds no surrounding quotes, while sqlQuoted below adds them. Finding the row by
    // the exact value with note still "kept" shows the value stayed one literal, and an empty
    // prompt log shows no statement failed.
    m_db->DbExecute(QStringLiteral("insert into norva_scratch.t (name, note) values ('") + sqlEscape(value) +
                    QStringLiteral("', 'kept')"));
    ResultSet rows =
        m_db->DbQuery(QStringLiteral("select name, note from norva_scratch.t where name=") + sqlQuoted(value));
    QCOMPARE(rows.rowCount(), 1u);
    QCOMPARE(rows.field(0).text(), value);
    QCOMPARE(rows.field(1).text(), QStringLiteral("kept"));
    QVERIFY(m_prompt.entries().isEmpty());
}

void TstDatabase::ordinaryValuesKeepStatementsExact()
{
    connect();
    QStringList seen;
    m_db->setStatementObserver([&seen](const QString &sql) { seen << sql; });
    const QString id = QStringLiteral("demo_hq01");
    // A value with nothing to escape must reach the server unchanged, as the observed statement
    // shows.
    m_db->DbQuery(QStringLiteral("select count(id) from orusystem.admin_company where id='") + sqlEscape(id) +
                  QStringLiteral("'"));
    QCOMPARE(seen, QStringList{QStringLiteral("select count(id) from orusystem.admin_company where id='demo_hq01'")});
}

void TstDatabase::orgDatabaseNeedsDigits()
{
    // Surrounding spaces are trimmed. Anything but digits, or an empty text, throws
    // std::invalid_argument.
    QCOMPARE(orgDatabase(QStringLiteral(" 12 ")), QStringLiteral("kam_12"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, orgDatabase(QStringLiteral("12;drop")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, orgDatabase(QString()));
}

void TstDatabase::failingQueryEndsProgram()
{
    connect();
    bool after = false;
    // A failing query throws before the statement after it runs, which the untouched flag
    // confirms.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, {
        m_db->DbQuery(QStringLiteral("select * from norva_scratch.no_such_table"));
        after = true;
    });
    QVERIFY(!after);
    // The fixed message ends the program, and its single button is titled "확인".
    QCOMPARE(m_prompt.texts(),
             QStringList{QStringLiteral("데이타베이스 연결에 실패 하였습니다.(인터넷연결 상태를 확인하여 주십시오.)\n\n"
                                        "프로그램을 종료 합니다.")});
    QCOMPARE(m_prompt.entries().first().title, QStringLiteral("확인"));
}

void TstDatabase::failingExecuteShowsServerError()
{
    connect();
    // For a failing DbExecute, the server's error text is appended straight after the same fixed
    // message.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, m_db->DbExecute(QStringLiteral("updat norva_scratch.t set name='x'")));
    QCOMPARE(m_prompt.texts().size(), 1);
    const QString text = m_prompt.texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("데이타베이스 연결에 실패 하였습니다.(인터넷연결 상태를 확인하여 주십시오.)\n\n"
                                            "프로그램을 종료 합니다.You have an error in your SQL syntax")),
             qPrintable(text));
}

// zone becomes this machine's TZ. serverNow is the frozen server clock. date and dateTime are the
// expected outputs, with the year cut to two digits and seconds kept.
void TstDatabase::serverNowFormats_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("serverNow");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    QTest::newRow("ordinary hour") << QByteArray("UTC") << QStringLiteral("2011-06-09 14:05:07")
                                   << QStringLiteral("11-06-09") << QStringLiteral("11-06-09 14:05:07");
    // An hour this machine's clock skips when daylight saving begins is still the server's hour.
    QTest::newRow("hour skipped here") << QByteArray("Europe/Berlin") << QStringLiteral("2026-03-29 02:30:00")
                                       << QStringLiteral("26-03-29") << QStringLiteral("26-03-29 02:30:00");
    // An hour that happens twice here must also come back unchanged.
    QTest::newRow("hour repeated here") << QByteArray("Europe/Berlin") << QStringLiteral("2026-10-25 02:30:00")
                                        << QStringLiteral("26-10-25") << QStringLiteral("26-10-25 02:30:00");
}

void TstDatabase::serverNowFormats()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, serverNow);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    // The earlier TZ is remembered so it can be restored. tzset makes the C library re-read TZ
    // after each change.
    const std::optional<QByteArray> previousZone =
        qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    qputenv("TZ", zone);
    tzset();
    // The guard restores the zone even when a failed QCOMPARE leaves the function early.
    const auto restoreZone = qScopeGuard([&] {
        if (previousZone)
            qputenv("TZ", *previousZone);
        else
            qunsetenv("TZ");
        tzset();
    });
    connect();
    // The server's own zone is UTC, so its clock reads back exactly the text set here.
    m_db->DbExecute(QStringLiteral("set time_zone = '+00:00'"));
    // set timestamp freezes this session's clock at serverNow, so DbServerNow reads a known value.
    m_db->DbExecute(QStringLiteral("set timestamp = unix_timestamp('") + serverNow + QStringLiteral("')"));
    // DbServerNow returns the short date and stores the full date and time on the session.
    QCOMPARE(DbServerNow(*m_db, m_session), date);
    QCOMPARE(m_session.ServerDateTime, dateTime);
}

void TstDatabase::transactionKeepsOrDropsItsRows_data()
{
    QTest::addColumn<int>("ending");  // 0 commit, 1 rollback, 2 leave the scope, 3 a failing statement
    // rowsKept is 2 when both inserts are committed and 0 otherwise.
    QTest::addColumn<int>("rowsKept");
    QTest::newRow("commit") << 0 << 2;
    QTest::newRow("rollback") << 1 << 0;
    QTest::newRow("scope left without commit") << 2 << 0;
    QTest::newRow("failing statement ends the program") << 3 << 0;
}

void TstDatabase::transactionKeepsOrDropsItsRows()
{
    QFETCH(int, ending);
    QFETCH(int, rowsKept);
    connect();
    const auto insert = [this] { m_db->DbExecute(QStringLiteral("insert into norva_scratch.t (name) values ('tx')")); };
    // The transaction lives inside the try, so it has left its scope by the time the catch runs.
    // Ending 2 relies on that scope exit to drop the rows without commit.
    try {
        DbTransaction transaction(*m_db);
        insert();
        insert();
        if (ending == 0)
            transaction.commit();
        if (ending == 1)
            QVERIFY(m_db->rollbackTransaction());
        if (ending == 3)
            m_db->DbExecute(QStringLiteral("insert into norva_scratch.no_such_table values (1)"));
    } catch (const ProgramEnded &) {
        QCOMPARE(ending, 3);
    }
    // Counting through the separate admin connection sees committed rows only.
    QCOMPARE(m_admin.scalar(QStringLiteral("select count(*) from norva_scratch.t")).toInt(), rowsKept);
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
