/*
 * Tests the start-up sequence run by Startup and its two pure helpers, ParseStartCode and
 * NoticeRowsFrom. StartupRun gathers everything one start needs, and its run() copies the
 * environment's service settings at each call, so edits made to service.ini before run() take
 * effect. A start that is refused throws ProgramEnded. The tests then check the prompt texts,
 * whether the central database was opened, which folders exist, the session fields and the command
 * lines handed to the update callback.
 */
#include "db/Database.h"
#include "platform/SingleInstance.h"
#include "config/ConfigStore.h"
#include "config/SavedText.h"
#include "config/SessionState.h"
#include "shell/Startup.h"
#include "support/AdminDatabase.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace norva;
using test::ProgramEnded;

namespace {

// One start-up in its own program folder, data root and settings.
struct StartupRun {
    // The members are built in declaration order, and config, central and instance use earlier
    // members in their initialisers, so this order must stay.
    test::TestEnvironment env;
    SessionState session;
    test::ScriptedPrompt prompt;
    test::TestAppControl appControl;
    ConfigStore config{env.paths(), session};
    Database central{prompt, appControl};
    SingleInstance instance{env.paths().userConfigDir};
    ServiceSettings service;
    // The update callback appends here; a normal start records one entry, holding the command line
    // as given.
    QStringList updateCommandLines;

    // Passed to Startup, where true stands for a web engine that will not run as this user.
    bool webEngineRefusesUser = false;

    StartupOutcome run(const QString &commandLine = {})
    {
        // Reread on each run, after a test has edited service.ini or its values.
        service = env.service();
        // The update lambda captures this, so the run must outlive the Startup it builds.
        Startup startup({session, config, service, central, instance, prompt, appControl,
                         [this](QString &line) { updateCommandLines << line; }, {}, webEngineRefusesUser});
        return startup.run(commandLine);
    }
};

}  // namespace

class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void startCode_data();
    void startCode();
    void secondInstanceIsRefused();
    void defaultFoldersAndBackupTree();
    void configuredBackupFolderIsNotCreated();
    void missingDataRootIsMade();
    void superuserIsRefusedBeforeAnything();
    void centralServerDownEndsProgram_data();
    void centralServerDownEndsProgram();
    void noticeBoardDownEndsProgram();
    void noticeListRowsAndKeys();
    void noticeSubjectsLoseOnlyBoldTags();
    void savedIdIsPrefilledAndSelected();
    void startCodeLogsInAtOnce();
};

void TstStartup::startCode_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("password");
    // The 11-digit code must come first on the command line, followed directly by id/password.
    const QString code = QStringLiteral("12345678901");
    QTest::newRow("id and password") << code + QStringLiteral("hq01/pw99") << true << QStringLiteral("hq01")
                                     << QStringLiteral("pw99");
    // Slash parts after the password are ignored.
    QTest::newRow("more elements ignored") << code + QStringLiteral("hq01/pw99/x/y") << true << QStringLiteral("hq01")
                                           << QStringLiteral("pw99");
    QTest::newRow("empty command line") << QString() << false << QString() << QString();
    // With only ten of the digits, the code does not match.
    QTest::newRow("ten digits only") << code.left(10) + QStringLiteral("hq01/pw99") << false << QString() << QString();
    // A single leading blank is enough to reject the code.
    QTest::newRow("code further on") << QStringLiteral(" ") + code + QStringLiteral("hq01/pw99") << false << QString()
                                     << QString();
    // A code with nothing after it gives no login, nor does an id without a slash.
    QTest::newRow("nothing behind the code") << code << false << QString() << QString();
    QTest::newRow("no slash") << code + QStringLiteral("hq01") << false << QString() << QString();
}

void TstStartup::startCode()
{
    QFETCH(QString, commandLine);
    QFETCH(bool, admin);
    QFETCH(QString, id);
    QFETCH(QString, password);
    // The code is passed in here, while the full start reads it from the service settings.
    const auto login = ParseStartCode(commandLine, QStringLiteral("12345678901"));
    QCOMPARE(login.has_value(), admin);
    if (login) {
        QCOMPARE(login->id, id);
        QCOMPARE(login->password, password);
    }
}

void TstStartup::secondInstanceIsRefused()
{
    StartupRun run;
    SingleInstance other(run.env.paths().userConfigDir);
    // Another instance takes the lock first.
    QVERIFY(other.acquire());
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, run.run());
    QCOMPARE(run.prompt.texts(), QStringList{QStringLiteral("프로그램이 이미 실행 중입니다. 중복 실행할 수 없습니다.")});
    // Refused before the central database is opened.
    QVERIFY(!run.central.isOpen());
}

void TstStartup::defaultFoldersAndBackupTree()
{
    StartupRun run;
    run.run();
    const QString drive = run.env.paths().dataRoot;
    QCOMPARE(run.session.AppFolder, run.env.paths().appFolder);
    QCOMPARE(run.session.BackupFolder, drive + QStringLiteral("orusystem/fileback"));
    QCOMPARE(run.session.ExcelFolder, drive + QStringLiteral("orusystem/excel"));
    QCOMPARE(run.session.LedraFolder, drive + QStringLiteral("Program Files/Ledra"));
    // The backup tree is created, while the Excel folder is left for later use.
    QVERIFY(QFileInfo(run.session.BackupFolder).isDir());
    QVERIFY(!QFileInfo::exists(run.session.ExcelFolder));
    QVERIFY(!run.session.AdminMode);
    // One update call, with the empty command line.
    QCOMPARE(run.updateCommandLines, QStringList{QString()});
}

// An installed program's data root (~/.local/share/NorvaFileManager) does not exist before its first start.
void TstStartup::missingDataRootIsMade()
{
    StartupRun run;
    const QString drive = run.env.paths().dataRoot;
    // The data root is removed so that the start must make it again along with the backup tree.
    QVERIFY(QDir(drive).removeRecursively());
    run.run();
    QVERIFY(QFileInfo(drive + QStringLiteral("orusystem/fileback")).isDir());
}

void TstStartup::configuredBackupFolderIsNotCreated()
{
    StartupRun run;
    const QString elsewhere = run.env.root() + QStringLiteral("/elsewhere/back");
    // A backup folder already set in Login.ini is used as it is, without being created, and the
    // default orusystem tree is not made either.
    run.config.WriteLoginIni(QStringLiteral("FILEFOLDER"), QStringLiteral("FILEBACK"), elsewhere);
    run.run();
    QCOMPARE(run.session.BackupFolder, elsewhere);
    QVERIFY(!QFileInfo::exists(elsewhere));
    QVERIFY(!QFileInfo::exists(run.env.paths().dataRoot + QStringLiteral("orusystem")));
}

// The web engine would end the program at its first page: the start is refused while nothing has run.
void TstStartup::superuserIsRefusedBeforeAnything()
{
    StartupRun run;
    run.webEngineRefusesUser = true;
    // Refused before the database, the folders or the single-instance lock are touched: another
    // instance can still take the lock afterwards.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, run.run());
    QCOMPARE(run.prompt.texts(), QStringList{QStringLiteral("관리자(root) 계정으로는 프로그램을 실행할 수 없습니다.\n"
                                                            "일반 사용자 계정으로 로그인하여 다시 실행해 주십시오.")});
    QVERIFY(!run.central.isOpen());
    QVERIFY(!QFileInfo::exists(run.env.paths().dataRoot + QStringLiteral("orusystem")));
    SingleInstance other(run.env.paths().userConfigDir);
    QVERIFY(other.acquire());
}

// With the shipped service.ini and no host of the user's own, the administrator is told which file to edit.
void TstStartup::centralServerDownEndsProgram_data()
{
    QTest::addColumn<bool>("shippedServiceIni");
    QTest::addColumn<QString>("userHost");
    QTest::addColumn<QString>("lead");
    QTest::newRow("host of the user's own") << false << "127.0.0.1:1" << "";
    QTest::newRow("service.ini edited") << false << "" << "";
    QTest::newRow("shipped service.ini, but a host of the user's own") << true << "127.0.0.1:1" << "";
    QTest::newRow("shipped service.ini") << true << ""
        << QStringLiteral("서비스 설정 파일이 설치된 그대로입니다: %1\n"
                          "관리자가 이 파일에 CMS 서버의 주소와 계정을 적은 뒤 다시 실행해 주십시오.\n\n");
}

void TstStartup::centralServerDownEndsProgram()
{
    QFETCH(bool, shippedServiceIni);
    QFETCH(QString, userHost);
    QFETCH(QString, lead);
    StartupRun run;
    const QString serviceIni = run.env.paths().appFolder + QStringLiteral("service.ini");
    if (shippedServiceIni) {
        // Replaces the test's service.ini with the one shipped in the source tree.
        QVERIFY(QFile::remove(serviceIni));
        QVERIFY(QFile::copy(QStringLiteral(NORVA_SOURCE_DIR "/config/service.ini"), serviceIni));
    } else {
        // Otherwise the default host points at the loopback address on port 1, so the connection
        // fails.
        run.env.setServiceValue(QStringLiteral("CentralDb"), QStringLiteral("DefaultHost"), QStringLiteral("127.0.0.1:1"));
    }
    if (!userHost.isEmpty())
        run.config.WriteLoginIni(QStringLiteral("SYSTEM"), QStringLiteral("DBCONNIP"), userHost);
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, run.run());
    const QString system = QStringLiteral("CMS 서버에 연결하지 못했습니다. 잠시후 다시 시도 하십시오.");
    // %1 in the lead is filled with the full path of service.ini.
    QCOMPARE(run.prompt.texts(), QStringList{(lead.isEmpty() ? QString() : lead.arg(serviceIni)) + system});
    // The update callback is never reached when the start ends.
    QVERIFY(run.updateCommandLines.isEmpty());
}

void TstStartup::noticeBoardDownEndsProgram()
{
    StartupRun run;
    // Only the notice board host is unreachable; the central database still opens, as checked
    // below.
    run.env.setServiceValue(QStringLiteral("NoticeBoard"), QStringLiteral("Host"), QStringLiteral("127.0.0.1:1"));
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, run.run());
    QCOMPARE(run.prompt.entries().size(), 1);
    // The message names the unreachable host.
    QVERIFY2(run.prompt.texts().first().contains(QStringLiteral("127.0.0.1")), qPrintable(run.prompt.texts().first()));
    QVERIFY(run.central.isOpen());
}

void TstStartup::noticeListRowsAndKeys()
{
    StartupRun run;
    const StartupOutcome outcome = run.run();
    test::AdminDatabase admin;
    // The expected list comes from the same table: the newest six by no, with bold tags removed
    // and dates as yy-mm-dd.
    ResultSet expected = admin.query(QStringLiteral(
        "select no, replace(replace(subject,'</b>',''),'<b>',''), from_unixtime(signdate,'%y-%m-%d') "
        "from orusystem.oruboard1 order by no desc limit 6"));
    QVERIFY(expected.rowCount() > 0);
    QCOMPARE(outcome.notices.size(), expected.rowCount());
    for (std::size_t i = 0; i < outcome.notices.size(); ++i, expected.moveNext()) {
        const NoticeRow &row = outcome.notices[i];
        // Keys follow list position, TM1 for the first row.
        QCOMPARE(row.key, QStringLiteral("TM") + QString::number(i + 1));
        QCOMPARE(row.uid, expected.field(0).text());
        QCOMPARE(row.subject, expected.field(1).text());
        QCOMPARE(row.regdate, expected.field(2).text());
    }
}

void TstStartup::noticeSubjectsLoseOnlyBoldTags()
{
    // Built in memory, so no database is needed.
    ResultSet rows({QStringLiteral("no"), QStringLiteral("subject"), QStringLiteral("regdate")},
                   {{DbValue(QStringLiteral("7")), DbValue(QStringLiteral("<b>[필독]</b> <font color=red>점검</font>")),
                     DbValue(QStringLiteral("26-12-01"))},
                    {DbValue(QStringLiteral("5")), DbValue(QStringLiteral("<B>대문자</B>")),
                     DbValue(QStringLiteral("26-11-30"))}});
    const std::vector<NoticeRow> notices = NoticeRowsFrom(rows);
    QCOMPARE(notices.size(), 2u);
    // The lowercase <b> and </b> tags go, while other tags stay.
    QCOMPARE(notices[0].subject, QStringLiteral("[필독] <font color=red>점검</font>"));
    // Uppercase <B> stays, since the removal matches case.
    QCOMPARE(notices[1].subject, QStringLiteral("<B>대문자</B>"));
    // The key comes from position (TM2 for the second row), not from the no column.
    QCOMPARE(notices[1].key, QStringLiteral("TM2"));
    QCOMPARE(notices[1].regdate, QStringLiteral("26-11-30"));
}

void TstStartup::savedIdIsPrefilledAndSelected()
{
    StartupRun run;
    // The saved id is stored encoded, and the start decodes it into the session and the id box.
    run.config.userSettings().save(QStringLiteral("norvafilemanager"), QStringLiteral("saveid"), QStringLiteral("id"),
                                   EncodeSavedText(QStringLiteral("hq01")));
    const StartupOutcome outcome = run.run();
    QCOMPARE(run.session.LoginId, QStringLiteral("hq01"));
    QCOMPARE(outcome.idText, QStringLiteral("hq01"));
    QVERIFY(outcome.selectIdText);
    QCOMPARE(outcome.passwordText, QString());
    // A saved id alone does not log in; the password stays empty.
    QVERIFY(!outcome.loginNow);
}

void TstStartup::startCodeLogsInAtOnce()
{
    StartupRun run;
    // The code comes from the environment's service settings, with an extra "/more" part that is
    // ignored.
    const QString commandLine = run.env.service().startCode + QStringLiteral("hq01/pw99/more");
    const StartupOutcome outcome = run.run(commandLine);
    QVERIFY(run.session.AdminMode);
    QVERIFY(outcome.loginNow);
    QCOMPARE(outcome.idText, QStringLiteral("hq01"));
    QCOMPARE(outcome.passwordText, QStringLiteral("pw99"));
    // The update callback receives the full command line unchanged.
    QCOMPARE(run.updateCommandLines, QStringList{commandLine});
}

// No widgets are built here, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
