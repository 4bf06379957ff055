// The unattended receive against the test centre and the test database: the "demo" head office logs in,
// and on a business day everything KFTC holds that was not received yet is received as the transmission
// window receives it.
#include "CentreAdmin.h"
#include "CentreFixture.h"
#include "CmsRecords.h"
#include "config/ConfigStore.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"
#include "db/Database.h"
#include "kftc/KftcWindowState.h"
#include "platform/Clock.h"
#include "shell/ScheduledReceive.h"
#include "shell/Workspace.h"
#include "support/AdminDatabase.h"
#include "support/NoLauncher.h"
#include "support/ScriptedPrompt.h"
#include "support/SpecialFiles.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace norva;
using Kind = ScheduledReceiveResult::Kind;

namespace {

// Monday 14 December 2026, a business day; the receive period runs from 30 November to 15 December.
const QDate kBusinessDay(2026, 12, 14);

// Bundles one receive set-up; it is also the BusyPanel the receive reports progress to, so it can
// record progress and throw to imitate a killed program. Members are built in declaration order,
// so env and session come before config, and prompt and appControl come before central.
struct ReceiveRun : BusyPanel {
    test::CentreFixture centre;
    test::TestEnvironment env;
    SessionState session;
    test::ScriptedPrompt prompt;
    test::TestAppControl appControl;
    ConfigStore config{env.paths(), session};
    Database central{prompt, appControl};
    SystemClock clock;
    test::NoLauncher launcher;
    ServiceSettings service;
    QStringList progress;
    // Empty means run to the end.
    QString stopAt;  // a progress text at whose start the run is cut short, as a killed program would be

    // Thrown from setBusyText; only the test catches it, so it cuts straight through the receive.
    struct Stopped {};

    ReceiveRun()
    {
        // The module path is set before the settings are copied into service, so the receive loads
        // the fixture's library.
        env.setServiceValue(QStringLiteral("Kftc"), QStringLiteral("ModulePath"), test::CentreFixture::libraryPath());
        service = env.service();
        // Taken after the fixture's own calls, so calls() holds only those the receive makes.
        m_callsBefore = centre.centre().calls().size();  // the fixture's own set-up
    }
    void setBusyText(const QString &text) override
    {
        // Only the first line of each busy text is kept, so multi-line texts still match the
        // single-line checks.
        progress << text.section(QStringLiteral("\r\n"), 0, 0);
        if (!stopAt.isEmpty() && text.startsWith(stopAt)) {
            // Cleared before throwing, so a second run on the same ReceiveRun goes to the end, as
            // the cut-short test needs.
            stopAt.clear();
            throw Stopped{};
        }
    }

    ScheduledReceiveResult run(const QDate &day = kBusinessDay, const QString &id = QStringLiteral("demo"),
                               const QString &password = QStringLiteral("demo1234"))
    {
        // A new ScheduledReceive is built for each call, and its day function ignores the database
        // and session, so the business-day decision rests only on the day passed in.
        ScheduledReceive receive({session, config, service, central, prompt, appControl, clock, launcher, *this},
                                 [day](Database &, SessionState &) { return day; });
        return receive.run(id, password);
    }
    void offer(const QString &name, const QDate &date, int records, const QString &status)
    {
        // offerFile returns an empty string when the centre accepts the file. Per the tests' own
        // comments, status 06 is waiting, 08 was received before, and 09 is expired.
        QCOMPARE(kftccentre::offerFile(centre.centre(), name,
                                       kftccentre::buildFile(name, date, QStringLiteral("9912345678"), records), status),
                 QString());
    }
    QString working(const QString &name) const
    {
        // For example, "EB221211" maps to dataRoot + "fenwacms/demo/EB22/EB221211", with the
        // folder named by the first four characters.
        return env.paths().dataRoot + QStringLiteral("fenwacms/demo/") + name.left(4) + u'/' + name;
    }
    QString backup(const QString &relative) const
    {
        return env.paths().dataRoot + QStringLiteral("orusystem/fileback/demo/") + relative;
    }
    // Each call is one string of '|'-separated fields, with the function name first, as callsOf
    // relies on.
    QStringList calls() { return centre.centre().calls().mid(m_callsBefore); }
    QStringList callsOf(const QString &function)
    {
        QStringList found;
        for (const QString &call : calls()) {
            if (call.section(u'|', 0, 0) == function)
                found << call;
        }
        return found;
    }

private:
    qsizetype m_callsBefore = 0;
};

}  // namespace

class TstScheduledReceive : public QObject {
    Q_OBJECT
private slots:
    void receivesEverythingWaiting();
    void nothingWaiting();
    void liveSwitchComesBeforeTheReceive();
    void cutShortExpiredHandlingIsFinished_data();
    void cutShortExpiredHandlingIsFinished();
    void failingModuleStopsTheReceive_data();
    void failingModuleStopsTheReceive();
    void holidaysAskNothingOfKftc_data();
    void holidaysAskNothingOfKftc();
    void refusedAccounts_data();
    void refusedAccounts();
};

void TstScheduledReceive::receivesEverythingWaiting()
{
    ReceiveRun r;
    r.offer(QStringLiteral("EB221211"), QDate(2026, 12, 11), 3, QStringLiteral("06"));
    r.offer(QStringLiteral("EB141210"), QDate(2026, 12, 10), 2, QStringLiteral("06"));
    // The received-before file and the one dated before the period must both be skipped; the
    // expired file goes through its own call.
    r.offer(QStringLiteral("EB141209"), QDate(2026, 12, 9), 2, QStringLiteral("08"));   // received before
    r.offer(QStringLiteral("EB221120"), QDate(2026, 11, 20), 2, QStringLiteral("06"));  // before the period
    r.offer(QStringLiteral("EB111208"), QDate(2026, 12, 8), 2, QStringLiteral("09"));   // expired

    const ScheduledReceiveResult result = r.run();
    QCOMPARE(result.kind, Kind::Received);
    QCOMPARE(result.day, kBusinessDay);
    // The normal receives come in the order of the CP_GetCMSFile calls, and the expired file comes
    // last.
    QCOMPARE(result.received, (QStringList{QStringLiteral("EB141210"), QStringLiteral("EB221211"), QStringLiteral("EB111208")}));

    // The window's calls with the window's arguments: set-up on the account's working folder, the two
    // lists of the receive view's period, one receive per file.
    const QString root = r.env.paths().dataRoot;
    // The set-up gets the account's working folder without a trailing slash and the account number
    // that offer() builds into each file.
    QCOMPARE(r.callsOf(QStringLiteral("CP_CMSInit")),
             QStringList{QStringLiteral("CP_CMSInit|") + root + QStringLiteral("fenwacms/demo|9912345678||QNTR005005|30000")});
    // Both lists ask for the same period, given as yyyyMMdd bounds, once with M and once with E.
    QCOMPARE(r.callsOf(QStringLiteral("CP_GetRecvFileContents")),
             (QStringList{QStringLiteral("CP_GetRecvFileContents|EA|20261130|20261215|M|30000"),
                          QStringLiteral("CP_GetRecvFileContents|EA|20261130|20261215|E|30000")}));
    QCOMPARE(r.callsOf(QStringLiteral("CP_GetCMSFile")),
             (QStringList{QStringLiteral("CP_GetCMSFile|EB141210|20261210"), QStringLiteral("CP_GetCMSFile|EB221211|20261211")}));
    QCOMPARE(r.callsOf(QStringLiteral("CP_GetExpiredCMSFile")), QStringList{QStringLiteral("CP_GetExpiredCMSFile|EB111208|20261208")});

    // The received files where the module put them; the expired EB11 file only under its kept name, with
    // its workbook.
    QVERIFY(QFile::exists(r.working(QStringLiteral("EB221211"))));
    QVERIFY(QFile::exists(r.working(QStringLiteral("EB141210"))));
    QVERIFY(!QFile::exists(r.working(QStringLiteral("EB141209"))));
    QVERIFY(!QFile::exists(r.working(QStringLiteral("EB111208"))));
    // The expired file is kept only under the backup folder with an "Expired" prefix, never in the
    // working folder.
    QVERIFY(QFile::exists(r.backup(QStringLiteral("EB11/ExpiredEB11/ExpiredEB111208"))));
    const QStringList workbooks = QDir(r.env.paths().dataRoot + QStringLiteral("orusystem/excel/excel"))
                                      .entryList({QStringLiteral("ExpiredEB111208_*.xls")}, QDir::Files);
    QCOMPARE(workbooks.size(), 1);

    // Nothing went wrong, so no message; the workbook's question to open it was answered No.
    for (const test::ScriptedPrompt::Entry &entry : r.prompt.entries())
        QVERIFY2(entry.kind != test::ScriptedPrompt::Entry::Inform, qPrintable(entry.text));
    // The progress texts are matched on their first line, as setBusyText stores them.
    QVERIFY(r.progress.contains(QStringLiteral("EB221211 파일수신 중입니다.")));
    QVERIFY(r.progress.contains(QStringLiteral("EB111208 기간 만료된 파일수신 중입니다.")));
}

void TstScheduledReceive::nothingWaiting()
{
    ReceiveRun r;
    r.offer(QStringLiteral("EB221211"), QDate(2026, 12, 11), 3, QStringLiteral("08"));
    const ScheduledReceiveResult result = r.run();
    QCOMPARE(result.kind, Kind::NothingWaiting);
    QVERIFY(result.received.isEmpty());
    // With nothing waiting, both list calls are still made, but no file is fetched and no prompt
    // appears at all.
    QCOMPARE(r.callsOf(QStringLiteral("CP_GetRecvFileContents")).size(), 2);
    QVERIFY(r.callsOf(QStringLiteral("CP_GetCMSFile")).isEmpty());
    QVERIFY(r.prompt.entries().isEmpty());
}

// The PC last saw the account in test and the account is live now: the receive does the login's switch
// first (the test files go, the live state is kept), so the next login of the window program finds
// nothing to clear and the files just received stay.
void TstScheduledReceive::liveSwitchComesBeforeTheReceive()
{
    ReceiveRun r;
    const QString section = QStringLiteral("PRGSTAT");
    const QString key = QStringLiteral("PROGRAMSTAT");
    // The login INI starts in the test state, so the receive must switch the account to live
    // itself.
    QVERIFY(r.config.WriteLoginIni(section, key, QStringLiteral("테스트")));
    const auto put = [&](const QString &path) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a test file");
    };
    const QString testFile = r.working(QStringLiteral("EB221201"));
    const QString folderOnlyType = r.working(QStringLiteral("EB151201"));
    put(testFile);
    put(folderOnlyType);
    r.offer(QStringLiteral("EB141208"), QDate(2026, 12, 8), 2, QStringLiteral("06"));
    r.offer(QStringLiteral("EB221209"), QDate(2026, 12, 9), 3, QStringLiteral("06"));

    const ScheduledReceiveResult result = r.run();
    QCOMPARE(result.kind, Kind::Received);
    QCOMPARE(result.received, (QStringList{QStringLiteral("EB141208"), QStringLiteral("EB221209")}));
    // The switch deletes the EB22 test file but keeps the file in the EB15 folder.
    QVERIFY(!QFile::exists(testFile));
    QVERIFY(QFile::exists(folderOnlyType));
    // Afterwards the stored state reads as live, which is what stops the later login from clearing
    // anything.
    QCOMPARE(r.config.ReadLoginIni(section, key, {}), QStringLiteral("실시"));

    // The next login of the window program.
    Workspace(r.session, r.config, r.central, r.prompt, r.appControl).UpdateProgramStatus();
    QVERIFY(QFile::exists(r.working(QStringLiteral("EB141208"))));
    QVERIFY(QFile::exists(r.working(QStringLiteral("EB221209"))));
}

void TstScheduledReceive::cutShortExpiredHandlingIsFinished_data()
{
    QTest::addColumn<QString>("stopAt");
    // Both prefixes fall inside the workbook step: one at its start, and one partway through the
    // conversion, whose text goes on past "(".
    QTest::newRow("workbook begun") << QStringLiteral("Excel 화일을 생성하고 있습니다.");
    QTest::newRow("workbook half written") << QStringLiteral("정보를 엑셀 변환중 입니다. (");
}

// KFTC marks the expired file received as soon as the module has it: the next run finishes the handling
// though nothing is offered any more, and no workbook ever shows unfinished under its name.
void TstScheduledReceive::cutShortExpiredHandlingIsFinished()
{
    QFETCH(QString, stopAt);
    ReceiveRun r;
    // 2500 records; the final prompt reports 2500 as both the total and the finished count.
    r.offer(QStringLiteral("EB111208"), QDate(2026, 12, 8), 2500, QStringLiteral("09"));
    const QString workbooks = r.env.paths().dataRoot + QStringLiteral("orusystem/excel/excel");
    const QString kept = r.backup(QStringLiteral("EB11/ExpiredEB11"));
    r.stopAt = stopAt;
    // Stopped leaves run() as an exception, and the check at the next line then requires that no
    // workbook file is left in the folder.
    QVERIFY_THROWS_EXCEPTION(ReceiveRun::Stopped, r.run());
    QVERIFY(QDir(workbooks).entryList(QDir::Files).isEmpty());

    const ScheduledReceiveResult next = r.run();
    // The centre no longer offers the file, yet the handling is finished: one kept file and one
    // workbook.
    QCOMPARE(next.kind, Kind::NothingWaiting);  // KFTC offers it no more
    QVERIFY(!QFile::exists(r.working(QStringLiteral("EB111208"))));
    QCOMPARE(QDir(kept).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ExpiredEB111208")});
    const QStringList made = QDir(workbooks).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(made.size(), 1);
    QVERIFY(made.front().startsWith(QStringLiteral("ExpiredEB111208_")));
    // The workbook must be complete, ending with the closing table and HTML tags.
    QVERIFY(test::readBytes(workbooks + u'/' + made.front()).endsWith("</TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
    // The only prompt across both runs is the completion question.
    QCOMPARE(r.prompt.texts(), QStringList{QStringLiteral("총 2500건 중 2500건의 엑셀화일 생성을 완료했습니다.\n엑셀화일을 열어보시겠습니까?\n")});
}

void TstScheduledReceive::failingModuleStopsTheReceive_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("received");
    QTest::newRow("set-up") << QStringLiteral("CP_CMSInit") << QStringLiteral("금결원 송수신 초기화") << QStringList{};
    QTest::newRow("list") << QStringLiteral("CP_GetRecvFileContents")
                          << QStringLiteral("파일수신가능내역 조회(20261130-20261215)") << QStringList{};
    QTest::newRow("receive") << QStringLiteral("CP_GetCMSFile") << QStringLiteral("[EB141210] 파일수신") << QStringList{};
    QTest::newRow("expired receive") << QStringLiteral("CP_GetExpiredCMSFile")
                                     << QStringLiteral("[EB111208] 기간 만료된 파일수신")
                                     << QStringList{QStringLiteral("EB141210"), QStringLiteral("EB221211")};
}

void TstScheduledReceive::failingModuleStopsTheReceive()
{
    QFETCH(QString, function);
    QFETCH(QString, operation);
    QFETCH(QStringList, received);
    ReceiveRun r;
    r.offer(QStringLiteral("EB221211"), QDate(2026, 12, 11), 3, QStringLiteral("06"));
    r.offer(QStringLiteral("EB141210"), QDate(2026, 12, 10), 2, QStringLiteral("06"));
    r.offer(QStringLiteral("EB111208"), QDate(2026, 12, 8), 2, QStringLiteral("09"));
    // The named function fails with code 5 and the given message on its call.
    r.centre.centre().injectFailure(function, {5, QStringLiteral("센터 장애")});

    const ScheduledReceiveResult result = r.run();
    QCOMPARE(result.kind, Kind::Failed);
    // received lists only the files fetched before the failure; just the expired-receive row has
    // any, since the expired receive comes after both normal receives.
    QCOMPARE(result.received, received);
    // The message joins the failed operation's name, the error code and the centre's message.
    QCOMPARE(r.prompt.texts(), QStringList{QStringLiteral("에러가 발생하였습니다. 1599-0101 연락 바랍니다.\n\n작업명 : ")
                                           + operation + QStringLiteral("\n에러코드 : 5\n에러메세지 : 센터 장애")});
    // Nothing after the failed call: the second file waits for the next run.
    QCOMPARE(QFile::exists(r.working(QStringLiteral("EB221211"))), received.contains(QStringLiteral("EB221211")));
}

void TstScheduledReceive::holidaysAskNothingOfKftc_data()
{
    QTest::addColumn<QDate>("day");
    // A public holiday, a substitute holiday falling on a Monday, and both weekend days.
    QTest::newRow("Christmas") << QDate(2026, 12, 25);
    QTest::newRow("substitute holiday, a Monday") << QDate(2026, 3, 2);
    QTest::newRow("Sunday") << QDate(2026, 12, 13);
    QTest::newRow("Saturday") << QDate(2026, 12, 12);
}

void TstScheduledReceive::holidaysAskNothingOfKftc()
{
    QFETCH(QDate, day);
    ReceiveRun r;
    r.offer(QStringLiteral("EB221211"), QDate(2026, 12, 11), 3, QStringLiteral("06"));
    const ScheduledReceiveResult result = r.run(day);
    QCOMPARE(result.kind, Kind::Holiday);
    QCOMPARE(result.day, day);
    // On a holiday not even the set-up call is made, and the waiting file stays unreceived.
    QVERIFY(r.calls().isEmpty());
    QVERIFY(!QFile::exists(r.working(QStringLiteral("EB221211"))));
}

void TstScheduledReceive::refusedAccounts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // A wrong password gets the login's own message; the relay and branch accounts are refused
    // with notKftcAccountMessage.
    QTest::newRow("wrong password") << QStringLiteral("demo") << QStringLiteral("wrong")
                                    << QStringLiteral("비밀번호가 일치 하지 않습니다.");
    QTest::newRow("relay account") << QStringLiteral("relay") << QStringLiteral("relay1234")
                                   << ScheduledReceive::notKftcAccountMessage();
    QTest::newRow("branch") << QStringLiteral("branch") << QStringLiteral("branch1234")
                            << ScheduledReceive::notKftcAccountMessage();
}

void TstScheduledReceive::refusedAccounts()
{
    QFETCH(QString, id);
    QFETCH(QString, password);
    QFETCH(QString, message);
    ReceiveRun r;
    const ScheduledReceiveResult result = r.run(kBusinessDay, id, password);
    QCOMPARE(result.kind, Kind::Refused);
    QCOMPARE(result.message, message);
    // A refusal happens before any call to the centre.
    QVERIFY(r.calls().isEmpty());
}

// This test's QTEST_GUILESS_MAIN builds no GUI application, unlike the notice tests, which show
// widgets.
QTEST_GUILESS_MAIN(TstScheduledReceive)
#include "tst_scheduledreceive.moc"
