/*
 * Tests the main window and the transmission menu with their outside parts replaced.
 * RecordingLauncher logs each program start, and MainRun sets up the session of head office 941,
 * whose row initTestCase inserts and cleanupTestCase deletes. MainRun also supplies window openers
 * that only record "kftc" or "relay". The tests drive frmMain through direct calls, key clicks and
 * close requests. They check prompt texts, recorded statements, started programs, registry values
 * and the window placement saved in user settings.
 */
#include "platform/Launcher.h"
#include "platform/RegistryStore.h"
#include "shell/TransmissionMenu.h"
#include "shell/frmDoc15.h"
#include "shell/frmMain.h"
#include "support/AdminDatabase.h"
#include "support/CentralFixture.h"
#include "widgets/DialogGuards.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace norva;

namespace {

// The application and section names under which the window placement is stored.
const QString kTitle = QStringLiteral("NorvaFileManager");
const QString kSection = QStringLiteral("Settings");

// Records the programs it is asked to start, with their working folders.
struct RecordingLauncher final : Launcher {
    QStringList started;
    bool startProgram(const QString &program, const QStringList &, const QString &workingFolder) override
    {
        // Each entry reads "program @ folder", which is the form the tests compare against.
        started << program + QStringLiteral(" @ ") + workingFolder;
        // Reports success without starting anything.
        return true;
    }
    bool openWithDefaultHandler(const QString &) override { return true; }
};

// A live head office of its own (inx 941) with its program folders in the test's data root.
struct MainRun : test::CentralFixture {
    RecordingLauncher launcher;
    QStringList opened;

    // Fills the session as a head office login of 941 would. The sibling program folder is created
    // under the data root so tests can place files in it.
    MainRun()
    {
        session.HeadOfficeIndex = 941;
        session.OrgDbIndex = QStringLiteral("941");
        session.OrgCode = QStringLiteral("9900000941");
        session.LoginId = QStringLiteral("hq941");
        session.RunProgram = QStringLiteral("1");
        session.LedraEnabled = QStringLiteral("1");
        session.AppFolder = env.paths().appFolder;
        session.LedraFolder = env.paths().dataRoot + QStringLiteral("Program Files/Ledra");
        QDir().mkpath(session.LedraFolder);
    }

    TransmissionWindows windows()
    {
        // The third member, the named version manager, stays empty, so the one in the program
        // folder is looked for.
        return {[this] { opened << QStringLiteral("kftc"); }, [this] { opened << QStringLiteral("relay"); }, {}};
    }

    // A folder browser that returns an empty folder; settingsAtWorkKeepEverythingOpen replaces it.
    FolderBrowser browse = [](QWidget *, const QString &, const QString &) { return QString(); };

    frmMain::Seams seams() { return {session, config, central, prompt, appControl, launcher, windows(), browse}; }
};

}  // namespace

class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void transmissionMenu_data();
    void transmissionMenu();
    void versionManagerNamedByServiceSettings_data();
    void versionManagerNamedByServiceSettings();
    void ledraRegistryIsWrittenForTheSibling();
    void settingsWindowOpensInside();
    void minimumSize();
    void f10OpensTheMenu();
    void keyboardReachesEveryMenu_data();
    void keyboardReachesEveryMenu();
    void answeringNoKeepsRunning();
    void busyTransmissionWindowKeepsItOpen();
    void settingsAtWorkKeepEverythingOpen();
    void unloadSavesPlacement_data();
    void unloadSavesPlacement();
    void placementIsRestored();

private:
    test::AdminDatabase m_admin;
};

void TstMainWindow::initTestCase()
{
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    // add_info6 'new8pw' has six characters, so it is read back padded to "new8pw  ".
    QCOMPARE(m_admin.exec({QStringLiteral("insert into orusystem.admin_company (inx, id, pw_org, company, org_code, "
                                          "stat_company, add_info6, LEDRA_abled) values (941, 'hq941', 'pw', "
                                          "'메인창본사', '9900000941', '1', 'new8pw', '1')")}),
             QString());
}

void TstMainWindow::cleanupTestCase()
{
    m_admin.exec({QStringLiteral("delete from orusystem.admin_company where inx=941")});
}

void TstMainWindow::transmissionMenu_data()
{
    QTest::addColumn<QString>("runProgram");
    QTest::addColumn<int>("branchIndex");
    QTest::addColumn<QString>("ledraOnServer");
    QTest::addColumn<QString>("installed");  // "app/<file>" or "ledra/<file>", or nothing
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("started");  // "app/<file>" or "ledra/<file>"
    QTest::addColumn<QString>("opened");

    const QString noVersionManager = QStringLiteral(
        "송수신모듈 버전관리 프로그램을 찾을 수 없습니다.\n\n송수신모듈 버전관리 프로그램을 다운로드해주시기 "
        "바랍니다.\n(다운로드방법 문의 : 오루 1599-0101)");
    // A branch is refused before anything is queried.
    QTest::newRow("branch is refused") << "1" << 1 << "1" << "app/CMSVerManager.exe"
                                       << QStringLiteral("지점/대리점인 경우 Ledra를 실행 할 수 없습니다.") << "" << "";
    // With the server flag 1, the version manager is started in the program folder and the first
    // window then opens.
    QTest::newRow("version manager, then the KFTC window")
        << "1" << 0 << "1" << "app/CMSVerManager.exe" << "" << "app/CMSVerManager.exe" << "kftc";
    QTest::newRow("version manager missing") << "1" << 0 << "1" << "" << noVersionManager << "" << "";
    // The flag is read from the server at click time, so '0' here overrides the session's "1".
    QTest::newRow("server now says sibling program")
        << "1" << 0 << "0" << "ledra/Ledra.exe" << "" << "ledra/Ledra.exe" << "";
    QTest::newRow("sibling program missing")
        << "1" << 0 << "0" << "app/CMSVerManager.exe" << QStringLiteral("LEDRA 프로그램을 찾을 수 없습니다.") << ""
        << "";
    QTest::newRow("client variant") << "1" << 0 << "2" << "ledra/Ledra_Client.exe" << ""
                                    << "ledra/Ledra_Client.exe" << "";
    QTest::newRow("client variant missing")
        << "1" << 0 << "2" << "ledra/Ledra.exe" << QStringLiteral("LEDRA2 프로그램을 찾을 수 없습니다.") << "" << "";
    // Any other flag value, such as "L", starts nothing and says nothing.
    QTest::newRow("other setting does nothing") << "1" << 0 << "L" << "app/CMSVerManager.exe" << "" << "" << "";
    // Run program "2" opens the relay window without querying the server.
    QTest::newRow("relay window") << "2" << 0 << "1" << "" << "" << "" << "relay";
    QTest::newRow("other program does nothing") << "x" << 0 << "1" << "app/CMSVerManager.exe" << "" << "" << "";
}

void TstMainWindow::transmissionMenu()
{
    QFETCH(QString, runProgram);
    QFETCH(int, branchIndex);
    QFETCH(QString, ledraOnServer);
    QFETCH(QString, installed);
    QFETCH(QString, message);
    QFETCH(QString, started);
    QFETCH(QString, opened);
    // Sets the server flag for each row before the window reads it.
    QCOMPARE(m_admin.exec({QStringLiteral("update orusystem.admin_company set LEDRA_abled='%1' where inx=941")
                               .arg(ledraOnServer)}),
             QString());
    MainRun run;
    QVERIFY(run.connect());
    run.session.RunProgram = runProgram;
    run.session.BranchIndex = branchIndex;
    // Maps "app/x" to the program folder plus x (AppFolder already ends in a slash) and "ledra/x"
    // to the sibling folder plus "/x". For example "ledra/Ledra.exe" becomes LedraFolder +
    // "/Ledra.exe".
    const auto path = [&run](const QString &where) {
        if (where.isEmpty())
            return QString();
        const QString folder = where.startsWith(QStringLiteral("app/")) ? run.session.AppFolder
                                                                          : run.session.LedraFolder + u'/';
        return folder + where.section(u'/', 1);
    };
    if (!installed.isEmpty())
        QVERIFY(QFile(path(installed)).open(QIODevice::WriteOnly));

    TransmissionMenu(run.session, run.config, run.central, run.prompt, run.launcher, run.windows()).expMnu2_Click();

    QCOMPARE(run.prompt.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The expected working folder is the bare folder, with no trailing slash.
    const QString folder = started.startsWith(QStringLiteral("app/")) ? run.session.AppFolder : run.session.LedraFolder;
    const QStringList expectedStarts{path(started) + QStringLiteral(" @ ") + folder};
    QCOMPARE(run.launcher.started, started.isEmpty() ? QStringList() : expectedStarts);
    QCOMPARE(run.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    // Only a head office running program 1 queries the server, and it refreshes both the flag and
    // the add-in password in the session.
    if (runProgram == QStringLiteral("1") && branchIndex == 0) {
        QCOMPARE(run.statements, QStringList{QStringLiteral(
                                     "select LEDRA_abled,mid(concat(trim(admin_company.add_info6),'        '),1,8) "
                                     "addinpwd from orusystem.admin_company where inx='941'")});
        QCOMPARE(run.session.LedraEnabled, ledraOnServer);
        QCOMPARE(run.session.AddinPassword, QStringLiteral("new8pw  "));
    } else {
        QVERIFY(run.statements.isEmpty());
    }
}

// A deployment names its version manager in service.ini; one in the program folder then does not count.
void TstMainWindow::versionManagerNamedByServiceSettings_data()
{
    QTest::addColumn<bool>("namedExists");
    QTest::newRow("named one is started") << true;
    QTest::newRow("named one missing") << false;
}

void TstMainWindow::versionManagerNamedByServiceSettings()
{
    QFETCH(bool, namedExists);
    QCOMPARE(m_admin.exec({QStringLiteral("update orusystem.admin_company set LEDRA_abled='1' where inx=941")}),
             QString());
    MainRun run;
    QVERIFY(run.connect());
    // The named manager lives outside the program folder, under the test's root.
    const QString named = run.env.root() + QStringLiteral("/kftc/vermanager");
    QVERIFY(QDir().mkpath(run.env.root() + QStringLiteral("/kftc")));
    if (namedExists)
        QVERIFY(QFile(named).open(QIODevice::WriteOnly));
    // A program-folder copy always exists, so the missing case shows it is not used as a fallback.
    QVERIFY(QFile(run.session.AppFolder + QStringLiteral("CMSVerManager.exe")).open(QIODevice::WriteOnly));
    TransmissionWindows windows = run.windows();
    windows.kftcVersionManager = named;

    TransmissionMenu(run.session, run.config, run.central, run.prompt, run.launcher, windows).expMnu2_Click();

    if (namedExists) {
        QCOMPARE(run.prompt.texts(), QStringList());
        QCOMPARE(run.launcher.started, QStringList{named + QStringLiteral(" @ ") + run.session.AppFolder});
        QCOMPARE(run.opened, QStringList{QStringLiteral("kftc")});
    } else {
        QCOMPARE(run.prompt.texts(),
                 QStringList{QStringLiteral("송수신모듈 버전관리 프로그램을 찾을 수 없습니다.\n\n송수신모듈 버전관리 "
                                            "프로그램을 다운로드해주시기 바랍니다.\n(다운로드방법 문의 : 오루 1599-0101)")});
        QCOMPARE(run.launcher.started, QStringList());
        QCOMPARE(run.opened, QStringList());
    }
}

void TstMainWindow::ledraRegistryIsWrittenForTheSibling()
{
    QCOMPARE(m_admin.exec({QStringLiteral("update orusystem.admin_company set LEDRA_abled='0' where inx=941")}),
             QString());
    MainRun run;
    QVERIFY(run.connect());
    QVERIFY(QFile(run.session.LedraFolder + QStringLiteral("/Ledra.exe")).open(QIODevice::WriteOnly));
    // Called directly with the flag '0'; the organisation code must reach the current user's
    // registry under the sibling's Login key.
    TransmissionMenu(run.session, run.config, run.central, run.prompt, run.launcher, run.windows()).LaunchTransmission();
    QCOMPARE(run.config.currentUserRegistry().stringValue(QStringLiteral("Software\\Ledra\\Ledra\\Login"),
                                                          QStringLiteral("ID")),
             QStringLiteral("9900000941"));
}

void TstMainWindow::settingsWindowOpensInside()
{
    MainRun run;
    QVERIFY(run.connect());
    frmMain main(run.seams());
    main.show();
    main.load();
    // The settings window must open as the single MDI child, not as a separate window.
    main.mpop01_Click();
    const QList<QMdiSubWindow *> children = main.mdiArea->subWindowList();
    QCOMPARE(children.size(), 1);
    QVERIFY(qobject_cast<frmDoc15 *>(children.first()->widget()));
    QVERIFY(children.first()->isVisible());
}

void TstMainWindow::minimumSize()
{
    MainRun run;
    frmMain main(run.seams());
    main.show();
    main.resize(800, 600);
    // The 800×600 request is held at the 1024×768 minimum.
    QCOMPARE(main.size(), QSize(1024, 768));
}

// From wherever the focus is in the window, the settings window inside it too; Esc leaves the menu again.
void TstMainWindow::f10OpensTheMenu()
{
    MainRun run;
    frmMain main(run.seams());
    main.show();
    // Waiting for activation makes sure a focus widget exists to receive F10.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.load();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY(main.isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_F10);
    // The popup appears asynchronously, so the comparison is retried.
    QTRY_COMPARE(QApplication::activePopupWidget(), main.expMnu1);
    QCOMPARE(main.menuBar()->activeAction(), main.expMnu1->menuAction());
    QCOMPARE(main.expMnu1->actions().first()->text(), QStringLiteral("프로그램 설정"));
    QTest::keyClick(main.expMnu1, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TstMainWindow::keyboardReachesEveryMenu_data()
{
    QTest::addColumn<QStringList>("keys");  // each given where the keys go at that moment
    QTest::addColumn<QString>("popup");     // the menu open afterwards
    QTest::addColumn<QString>("current");   // the menu bar's item chosen afterwards
    QTest::addColumn<bool>("exitAsked");
    const auto keys = [](const char *text) { return QString::fromLatin1(text).split(u' '); };
    // Right from the first menu lands on expMnu2, a plain item that opens no popup.
    QTest::newRow("F10 Right: the plain item after the first menu") << keys("F10 Right") << QString() << QStringLiteral("expMnu2") << false;
    QTest::newRow("F10 Right Right: the lookup menu opens") << keys("F10 Right Right") << QStringLiteral("expMnu4") << QStringLiteral("expMnu4") << false;
    QTest::newRow("F10 Right Left: back to the first menu") << keys("F10 Right Left") << QStringLiteral("expMnu1") << QStringLiteral("expMnu1") << false;
    // Left from the first menu wraps to the last item, expMnu3.
    QTest::newRow("F10 Left: round to exit") << keys("F10 Left") << QString() << QStringLiteral("expMnu3") << false;
    QTest::newRow("F10 Left Enter: exit asks") << keys("F10 Left Enter") << QString() << QString() << true;
    // The first Esc closes the popup but leaves the menu bar active, so a bare R opens the lookup
    // menu.
    QTest::newRow("F10 Esc R: a letter on the menu bar") << keys("F10 Esc R") << QStringLiteral("expMnu4") << QStringLiteral("expMnu4") << false;
    QTest::newRow("F10 Esc Esc: the menu bar lets go") << keys("F10 Esc Esc") << QString() << QString() << false;
    QTest::newRow("Alt+E: the base environment menu") << keys("Alt+E") << QStringLiteral("expMnu1") << QStringLiteral("expMnu1") << false;
    QTest::newRow("Alt+R: the lookup menu") << keys("Alt+R") << QStringLiteral("expMnu4") << QStringLiteral("expMnu4") << false;
    QTest::newRow("Alt+X: exit asks") << keys("Alt+X") << QString() << QString() << true;
}

void TstMainWindow::keyboardReachesEveryMenu()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, popup);
    QFETCH(QString, current);
    QFETCH(bool, exitAsked);
    MainRun run;
    frmMain main(run.seams());
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.load();
    QCOMPARE(main.expMnu1->title(), QStringLiteral("기초환경(&E)"));
    // A queued "no" keeps the window open whenever the exit question is asked.
    run.prompt.queueAnswers({false});
    const QMap<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named{
        {QStringLiteral("F10"), {Qt::Key_F10, Qt::NoModifier}},     {QStringLiteral("Right"), {Qt::Key_Right, Qt::NoModifier}},
        {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},   {QStringLiteral("Enter"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("Esc"), {Qt::Key_Escape, Qt::NoModifier}},  {QStringLiteral("R"), {Qt::Key_R, Qt::NoModifier}},
        {QStringLiteral("Alt+E"), {Qt::Key_E, Qt::AltModifier}},    {QStringLiteral("Alt+R"), {Qt::Key_R, Qt::AltModifier}},
        {QStringLiteral("Alt+X"), {Qt::Key_X, Qt::AltModifier}}};
    for (const QString &key : keys) {
        // Each key goes to the open popup if there is one, otherwise to the focus widget,
        // otherwise to the window.
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
        QTest::keyClick(target, named[key].first, named[key].second);
        // Lets the menu react before the next key picks its target.
        QCoreApplication::processEvents();
    }
    // Maps a menu or its menu-bar action to its name, and anything else, null included, to an
    // empty text.
    const auto nameOf = [&main](const QObject *item) {
        if (item == main.expMnu1 || item == main.expMnu1->menuAction())
            return QStringLiteral("expMnu1");
        if (item == main.expMnu4 || item == main.expMnu4->menuAction())
            return QStringLiteral("expMnu4");
        if (item == main.expMnu2)
            return QStringLiteral("expMnu2");
        return item == main.expMnu3 ? QStringLiteral("expMnu3") : QString();
    };
    QTRY_COMPARE(nameOf(QApplication::activePopupWidget()), popup);
    QTRY_COMPARE(nameOf(main.menuBar()->activeAction()), current);  // a plain item lets go after its flash
    QCOMPARE(run.prompt.texts(), exitAsked ? QStringList{frmMain::exitQuestion()} : QStringList{});
    QVERIFY(main.isVisible());
    // Whatever was open, Esc twice gives the keys back to the window.
    for (int i = 0; i < 2; ++i) {
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        if (target)
            QTest::keyClick(target, Qt::Key_Escape);
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!main.menuBar()->activeAction());
    QVERIFY(!main.menuBar()->hasFocus());
}

void TstMainWindow::answeringNoKeepsRunning()
{
    MainRun run;
    QVERIFY(run.connect());
    frmMain main(run.seams());
    main.show();
    run.prompt.queueAnswers({false});
    // Answering no makes close return false and keeps the central connection open. Exactly one
    // question is asked, with its title.
    QVERIFY(!main.close());
    QVERIFY(main.isVisible());
    QVERIFY(run.central.isOpen());
    QCOMPARE(run.prompt.entries().size(), 1);
    QCOMPARE(run.prompt.entries().first().kind, test::ScriptedPrompt::Entry::Ask);
    QCOMPARE(run.prompt.entries().first().text, QStringLiteral("프로그램을 종료 하시겠습니까?"));
    QCOMPARE(run.prompt.entries().first().title, QStringLiteral("확인"));
}

namespace {

// A transmission window at work, as the main window sees its child.
struct WorkingWindow final : QDialog, BusyWindow {
    using QDialog::QDialog;
    bool busy = true;
    bool isBusy() const override { return busy; }
};

}  // namespace

void TstMainWindow::busyTransmissionWindowKeepsItOpen()
{
    MainRun run;
    QVERIFY(run.connect());
    frmMain main(run.seams());
    main.show();
    auto *child = new WorkingWindow(&main);
    child->show();
    // A busy child blocks closing with a message, and no exit question is asked.
    QVERIFY(!main.close());
    QVERIFY(main.isVisible());
    QVERIFY(run.central.isOpen());
    QCOMPARE(run.prompt.texts(), QStringList{QStringLiteral("작업 중 화면 종료 불가")});

    // Once the child is no longer busy, closing goes on to the exit question.
    child->busy = false;
    run.prompt.queueAnswers({false});
    QVERIFY(!main.close());
    QCOMPARE(run.prompt.entries().last().text, QStringLiteral("프로그램을 종료 하시겠습니까?"));
}

// While the settings window applies a change (here: while its folder browser is open), its buttons, its
// close box and the main window's close do nothing; the last two say why.
void TstMainWindow::settingsAtWorkKeepEverythingOpen()
{
    MainRun run;
    QVERIFY(run.connect());
    frmMain *main = nullptr;
    frmDoc15 *settings = nullptr;
    struct Seen {
        bool browsed = false, settingsClosed = false, mainClosed = false;
    } seen;
    // Runs while the settings window is inside its folder browse. It clicks apply and tries both
    // closes, each of which must do nothing. settings and main are captured by reference and set
    // before the click.
    run.browse = [&](QWidget *, const QString &, const QString &) {
        seen.browsed = true;
        QTest::mouseClick(settings->scrBTN[5], Qt::LeftButton);  // apply the option
        seen.settingsClosed = settings->parentWidget()->close();
        seen.mainClosed = main->close();
        return QString();
    };
    frmMain window(run.seams());
    main = &window;
    window.show();
    window.load();
    // load opens the settings window as the first MDI child.
    settings = qobject_cast<frmDoc15 *>(window.mdiArea->subWindowList().value(0)->widget());
    QVERIFY(settings);
    // Only statements sent during the click below are checked.
    run.statements.clear();

    QTest::mouseClick(settings->scrBTN[0], Qt::LeftButton);
    QVERIFY(seen.browsed);
    QVERIFY(!seen.settingsClosed && !seen.mainClosed);
    // One message for each refused close; the apply click sent no statements.
    QCOMPARE(run.prompt.texts(), QStringList(2, QStringLiteral("작업 중 화면 종료 불가")));
    QVERIFY(run.statements.isEmpty());
    QVERIFY(run.central.isOpen());

    // Done: the settings window closes again, and the main window asks as always.
    QVERIFY(!settings->isBusy());
    QVERIFY(settings->scrBTN[5]->isEnabled());
    run.prompt.queueAnswers({false});
    QVERIFY(!window.close());
    QCOMPARE(run.prompt.entries().last().text, QStringLiteral("프로그램을 종료 하시겠습니까?"));
    QVERIFY(settings->parentWidget()->close());
}

void TstMainWindow::unloadSavesPlacement_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("saved");  // MeMax|MainLeft|MainTop|MainWidth|MainHeight, empty: nothing
    // Stored values are the pixel geometry times 15 (100, 80, 1100, 800 give 1500, 1200, 16500,
    // 12000), and MeMax is 0 for normal and 2 for maximised.
    QTest::newRow("normal") << int(Qt::WindowNoState) << QStringLiteral("0|1500|1200|16500|12000");
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << QStringLiteral("2|1500|1200|16500|12000");
    // A minimised window saves nothing, so all five values read empty.
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << QString();
}

void TstMainWindow::unloadSavesPlacement()
{
    QFETCH(int, state);
    QFETCH(QString, saved);
    MainRun run;
    QVERIFY(run.connect());
    frmMain main(run.seams());
    main.setGeometry(100, 80, 1100, 800);
    main.show();
    main.setWindowState(Qt::WindowStates(state));
    // unload ends the program, which the fixture turns into a ProgramEnded exception, and closes
    // the central connection.
    QVERIFY_THROWS_EXCEPTION(test::ProgramEnded, main.unload());
    QVERIFY(!run.central.isOpen());
    QStringList values;
    for (const char *key : {"MeMax", "MainLeft", "MainTop", "MainWidth", "MainHeight"})
        values << run.config.userSettings().value(kTitle, kSection, QString::fromLatin1(key));
    QCOMPARE(values.join(u'|'), saved.isEmpty() ? QStringLiteral("||||") : saved);
}

void TstMainWindow::placementIsRestored()
{
    MainRun run;
    UserSettings &settings = run.config.userSettings();
    const QStringList keys = {QStringLiteral("MeMax"), QStringLiteral("MainLeft"), QStringLiteral("MainTop"),
                              QStringLiteral("MainWidth"), QStringLiteral("MainHeight")};
    const QStringList values = {QStringLiteral("2"), QStringLiteral("1500"), QStringLiteral("1200"),
                                QStringLiteral("16500"), QStringLiteral("12000")};
    for (int i = 0; i < keys.size(); ++i)
        settings.save(kTitle, kSection, keys[i], values[i]);
    frmMain main(run.seams());
    // The stored values divided by 15 give back 100, 80, 1100 and 800 as the normal geometry, and
    // MeMax 2 restores the maximised state.
    main.restorePlacement();
    main.show();
    QVERIFY(main.isMaximized());
    QCOMPARE(main.normalGeometry(), QRect(100, 80, 1100, 800));
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
