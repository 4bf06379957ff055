// Values between quotes stay values whether or not the server treats a backslash as an escape: the same
// operations against the real server with its default sql_mode and with NO_BACKSLASH_ESCAPES.

#include "../relay/RelayFixture.h"
#include "kftc/MemberSearch.h"
#include "relay/RelaySend.h"
#include "shell/AccountCheck.h"
#include "shell/ProgramSettings.h"
#include "support/AdminDatabase.h"
#include "support/CentralFixture.h"

#include <QTest>

using namespace norva;

namespace {

// A password, search text or folder name written to end its literal in one mode or the other.
const QString kOpensStatement = QStringLiteral("x' or 1=1 -- ");
// With the default mode, a backslash escapes the quote after it, and with NO_BACKSLASH_ESCAPES it
// does not. The value must stay one literal under both readings.
const QString kBackslashQuote = QStringLiteral("x\\' or 1=1 -- ");
// This value tries to close the folder literal and set ledraopen, which the test then checks is
// still '0'.
const QString kSetsAnotherColumn = QStringLiteral("c:\\', ledraopen='9");

// Adds two rows for the value, with noBackslashEscapes false first, then true.
void addModes(const QString &name, const QString &value)
{
    QTest::newRow(qPrintable(name + QStringLiteral(", default mode"))) << false << value;
    QTest::newRow(qPrintable(name + QStringLiteral(", no backslash escapes"))) << true << value;
}

// A column `column` of texts that end their literal early in one mode or the other, each in both modes.
void addLiteralBreakers(const char *column)
{
    QTest::addColumn<bool>("noBackslashEscapes");
    QTest::addColumn<QString>(column);
    addModes(QStringLiteral("quote"), kOpensStatement);
    addModes(QStringLiteral("backslash and quote"), kBackslashQuote);
}

}  // namespace

class TstQuotingModes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loginRefusesWrongPassword_data();
    void loginRefusesWrongPassword();
    void memberSearchFindsNothing_data();
    void memberSearchFindsNothing();
    void settingsWriteStoresTheFolder_data();
    void settingsWriteStoresTheFolder();
    void relayWriteStoresTheCompany_data();
    void relayWriteStoresTheCompany();
    void sessionModeChangedLaterStopsStatements();

private:
    // The mode new connections start with.
    void setServerMode(bool noBackslashEscapes);

    test::AdminDatabase m_admin;
    test::RelayFixture m_relay;
    // The global sql_mode read at start, which setServerMode builds on and cleanup restores.
    QString m_serverMode;
};

void TstQuotingModes::initTestCase()
{
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    m_serverMode = m_admin.scalar(QStringLiteral("select @@global.sql_mode")).text();
    // The starting mode must lack NO_BACKSLASH_ESCAPES, otherwise both rows of every pair would
    // run in the same mode.
    QVERIFY(!m_serverMode.contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    QCOMPARE(m_relay.createOrganisation(), QString());
    // An account of its own for the settings writes.
    QCOMPARE(m_admin.exec({QStringLiteral("insert into orusystem.admin_company (inx, id, pw_org, ledraopen) values "
                                          "(961, 'quote961', 'pw', '0')")}),
             QString());
}

void TstQuotingModes::init()
{
    QCOMPARE(m_relay.reset(), QString());
}

void TstQuotingModes::cleanup()
{
    // Restoring the global mode after every test keeps a failed test from leaving
    // NO_BACKSLASH_ESCAPES set for the next one.
    setServerMode(false);
}

void TstQuotingModes::cleanupTestCase()
{
    setServerMode(false);
    m_relay.dropOrganisation();
    m_admin.exec({QStringLiteral("delete from orusystem.admin_company where inx=961")});
}

void TstQuotingModes::setServerMode(bool noBackslashEscapes)
{
    QString mode = m_serverMode;
    if (noBackslashEscapes)
        mode += QStringLiteral(",NO_BACKSLASH_ESCAPES");
    // The mode is written as a quoted list that keeps every original flag and appends the new one.
    QCOMPARE(m_admin.exec({QStringLiteral("set global sql_mode = '") + mode + u'\''}), QString());
}

void TstQuotingModes::loginRefusesWrongPassword_data()
{
    addLiteralBreakers("password");
}

void TstQuotingModes::loginRefusesWrongPassword()
{
    QFETCH(bool, noBackslashEscapes);
    QFETCH(QString, password);
    // The mode is set before the fixture connects, because the global setting reaches new
    // connections only.
    setServerMode(noBackslashEscapes);
    test::CentralFixture run;
    QVERIFY(run.connect());
    // The crafted password is refused. Logging in with the real password right after still
    // succeeds, so the check itself still works in this mode.
    QCOMPARE(CheckAccount(run.central, run.session, QStringLiteral("demo"), password), LoginResult::WrongPassword);
    QCOMPARE(CheckAccount(run.central, run.session, QStringLiteral("demo"), QStringLiteral("demo1234")),
             LoginResult::Success);
}

void TstQuotingModes::memberSearchFindsNothing_data()
{
    addLiteralBreakers("text");
}

void TstQuotingModes::memberSearchFindsNothing()
{
    QFETCH(bool, noBackslashEscapes);
    QFETCH(QString, text);
    setServerMode(noBackslashEscapes);
    test::CentralFixture run;
    QVERIFY(run.connect());
    // Each of the three search fields gets the same text. On failure the last statement sent is
    // printed.
    for (int field : {0, 1, 2}) {
        const MemberSearchResult result = SearchMembers(run.central, QStringLiteral("1"), {field, text, std::nullopt});
        QVERIFY2(result.rows.isEmpty(), qPrintable(run.statements.last()));
    }
}

void TstQuotingModes::settingsWriteStoresTheFolder_data()
{
    QTest::addColumn<bool>("noBackslashEscapes");
    QTest::addColumn<QString>("folder");
    addModes(QStringLiteral("another column"), kSetsAnotherColumn);
    addModes(QStringLiteral("trailing backslash"), QStringLiteral("c:\\ledra\\"));
}

void TstQuotingModes::settingsWriteStoresTheFolder()
{
    QFETCH(bool, noBackslashEscapes);
    QFETCH(QString, folder);
    setServerMode(noBackslashEscapes);
    test::CentralFixture run;
    run.session.HeadOfficeIndex = 961;
    QVERIFY(run.connect());
    // Exactly one success message must be shown. The folder then reads back unchanged, and
    // ledraopen keeps its '0'.
    ProgramSettings(run.session, run.config, run.central, run.prompt).applyLedraFolder(folder);
    QCOMPARE(run.prompt.texts(), QStringList{QStringLiteral("정상 적용 하였습니다.")});
    const ResultSet row =
        m_admin.query(QStringLiteral("select ledradir, ledraopen from orusystem.admin_company where inx=961"));
    QCOMPARE(row.field(0).text(), folder);
    QCOMPARE(row.field(1).text(), QStringLiteral("0"));
}

void TstQuotingModes::relayWriteStoresTheCompany_data()
{
    QTest::addColumn<bool>("noBackslashEscapes");
    QTest::addColumn<QString>("company");
    // A company name that tries to close its literal and supply the next value.
    addModes(QStringLiteral("quote"), QStringLiteral("(주)시험', '9"));
    addModes(QStringLiteral("backslash and quote"), QStringLiteral("(주)시험\\', '9"));
}

void TstQuotingModes::relayWriteStoresTheCompany()
{
    QFETCH(bool, noBackslashEscapes);
    QFETCH(QString, company);
    setServerMode(noBackslashEscapes);
    QVERIFY(m_relay.connect());
    m_relay.session.CompanyName = company;
    const RelayRow row{{QStringLiteral("EB13270115"), QStringLiteral("전송가능"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("27011512"), QStringLiteral("27011812")},
                       QStringLiteral("TM1"),
                       true};
    // RelaySend must return a value above zero for the single row sent, and the filerun row for
    // the organisation must hold the company name exactly.
    const qint64 run = RelaySender(*m_relay.db, m_relay.prompt, m_relay.session, m_relay.relayConstant()).RelaySend({row});
    QVERIFY(run > 0);
    const ResultSet written = m_admin.query(QStringLiteral("select company, stat from rlay.filerun where id='") +
                                            test::RelayFixture::orgCode() + u'\'');
    QCOMPARE(written.rows().size(), 1u);
    QCOMPARE(written.field(0).text(), company);
    QCOMPARE(written.field(1).text(), QStringLiteral("1"));
}

// A statement that switches the session's mode afterwards cannot make later values unsafe: nothing more
// is sent on that connection.
void TstQuotingModes::sessionModeChangedLaterStopsStatements()
{
    test::CentralFixture run;
    QVERIFY(run.connect());
    // The mode change itself succeeds, and only the statements after it are refused.
    QVERIFY(run.central.tryExecute(QStringLiteral("set session sql_mode = 'NO_BACKSLASH_ESCAPES'")));
    QString error;
    // The next query fails, and its error text names the mode.
    QVERIFY(!run.central.tryQuery(QStringLiteral("select 1"), &error));
    QVERIFY2(error.contains(QStringLiteral("NO_BACKSLASH_ESCAPES")), qPrintable(error));
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstQuotingModes)
#include "tst_quotingmodes.moc"
