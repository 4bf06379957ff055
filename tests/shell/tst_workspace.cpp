/*
 * Tests Workspace on a logged-in head-office fixture that is connected to the test database
 * server. SetupWorkspace is run with window callbacks that record the splash and main window
 * steps. UpdateProgramStatus keeps the test or live status in Login.ini and empties working files
 * when an account turns from test to live. BankCodeSetFor and MainWindowTitle are checked as pure
 * functions of their input. Most tests call connect() first because the fixture clears the
 * recorded statements after connecting, so only Workspace's own statements remain. The refusal
 * cases check that the program ends through ProgramEnded before any folder, registry key or status
 * value changes.
 */
#include "cmsfiles/CmsFileType.h"
#include "platform/RegistryStore.h"
#include "shell/Workspace.h"
#include "support/AdminDatabase.h"
#include "support/CentralFixture.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace norva;

namespace {

// Section and key of Login.ini under which the status is kept; the data rows call one stored value
// the test state and the other the live state.
const QString kStatusSection = QStringLiteral("PRGSTAT");
const QString kStatusKey = QStringLiteral("PROGRAMSTAT");

// A head office of the demo data, logged in, with its folders in the test's own data root.
struct LoggedIn : test::CentralFixture {
    // Filled by the three callbacks from windows(). A complete setup leaves three entries: splash,
    // splash closed, then "main: " followed by the title.
    QStringList shown;  // what the set-up did with the windows, in order

    // Head-office session (HeadOfficeIndex 1) whose CompanyStatus "1" the rows below treat as live
    // and whose RunProgram "1" BankCodeSetFor maps to "bank".
    LoggedIn()
    {
        session.LoginId = QStringLiteral("demo");
        session.OrgCode = QStringLiteral("9912345678");
        session.OrgDbIndex = QStringLiteral("1");
        session.HeadOfficeIndex = 1;
        session.CompanyName = QStringLiteral("(주)노르바상사");
        session.CompanyStatus = QStringLiteral("1");
        session.RunProgram = QStringLiteral("1");
        session.BackupFolder = env.paths().dataRoot + QStringLiteral("orusystem/fileback");
        // Creates the backup folder's parent, so setup has somewhere to create BackupFolder;
        // missingParentReportsNothing swaps in a folder without this parent.
        QDir().mkpath(env.paths().dataRoot + QStringLiteral("orusystem"));
    }

    // Builds a new Workspace from the fixture's members on each call, so anything a test checks
    // afterwards lives in session, config, prompt or the file system.
    Workspace workspace() { return Workspace(session, config, central, prompt, appControl); }

    // Callbacks in the order splash shown, splash closed, main window with its title; each appends
    // one line to shown.
    WorkspaceWindows windows()
    {
        return {[this] { shown << QStringLiteral("splash"); }, [this] { shown << QStringLiteral("splash closed"); },
                [this](const QString &title) { shown << QStringLiteral("main: ") + title; }};
    }

    // Working folder of one CMS type for the login "demo": "EB21" gives
    // <dataRoot>fenwacms/demo/EB21. It holds only while LoginId stays "demo".
    QString working(const QString &type) const
    {
        return env.paths().dataRoot + QStringLiteral("fenwacms/demo/") + type;
    }
};

// QVERIFY inside this void helper returns only from the helper, so a failed open marks the test
// failed while the caller goes on.
void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

}  // namespace

class TstWorkspace : public QObject {
    Q_OBJECT
private slots:
    void headOfficeFoldersAndRegistry_data();
    void headOfficeFoldersAndRegistry();
    void branchMakesNoFolders();
    void missingParentReportsNothing();
    void testToLiveClearsWorkingFiles();
    void statusMemory_data();
    void statusMemory();
    void liveStateThatCannotBeKeptKeepsTheFiles();
    void bankCodeSet_data();
    void bankCodeSet();
    void mainWindowTitle_data();
    void mainWindowTitle();
    void orgDatabaseIsMatchedExactly_data();
    void orgDatabaseIsMatchedExactly();
    void setupShowsMainWindowLast();
    void missingOrgDatabaseEndsProgram();
    void valuesThatAreNoFolderNamesEndProgram_data();
    void valuesThatAreNoFolderNamesEndProgram();
};

// The code given to the session decides the folders under <dataRoot>CMS: one folder named after
// the code, or none when the code is empty.
void TstWorkspace::headOfficeFoldersAndRegistry_data()
{
    QTest::addColumn<QString>("orgCode");
    QTest::addColumn<QStringList>("moduleFolders");  // what <drive>CMS holds afterwards
    QTest::newRow("KFTC code") << QStringLiteral("9912345678") << QStringList{QStringLiteral("9912345678")};
    // The column's default: the account logs in, and only the transmission windows refuse it.
    QTest::newRow("no code") << QString() << QStringList();
}

void TstWorkspace::headOfficeFoldersAndRegistry()
{
    QFETCH(QString, orgCode);
    QFETCH(QStringList, moduleFolders);
    LoggedIn run;
    // Connects before changing OrgCode; the connection's own statements are then already cleared.
    QVERIFY(run.connect());
    run.session.OrgCode = orgCode;
    run.workspace().SetupWorkspace(run.windows());
    // An empty prompt record means the setup went through without a message.
    QVERIFY(run.prompt.texts().isEmpty());
    // The live title starts with a space and ends in "[company / login]", the same form that
    // MainWindowTitle builds.
    QCOMPARE(run.shown.last(), QStringLiteral("main:  NorvaFileManager VER.11060918 [(주)노르바상사 / demo]"));
    const QString drive = run.env.paths().dataRoot;
    // Every CMS folder type gets a folder under BackupFolder/demo; the type is printed when one is
    // missing.
    for (const QString &type : CmsFolderTypes())
        QVERIFY2(QFileInfo(run.session.BackupFolder + QStringLiteral("/demo/") + type).isDir(), qPrintable(type));
    QVERIFY(QFileInfo(drive + QStringLiteral("fenwacms/demo")).isDir());
    QVERIFY(QFileInfo(drive + QStringLiteral("CMS")).isDir());
    // Lists plain entries without "." and "..", so the comparison sees exactly the module folders
    // that were created.
    QCOMPARE(QDir(drive + QStringLiteral("CMS")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), moduleFolders);
    RegistryStore &registry = run.config.currentUserRegistry();
    // The registry's Config FilePath points at the working root, and Login ID holds the
    // organisation code, which is empty in the "no code" row.
    QCOMPARE(registry.stringValue(QStringLiteral("Software\\Ledra\\Ledra\\Config"), QStringLiteral("FilePath")),
             drive + QStringLiteral("fenwacms/demo"));
    QCOMPARE(registry.stringValue(QStringLiteral("Software\\Ledra\\Ledra\\Login"), QStringLiteral("ID")), orgCode);
}

// A branch account (BranchIndex 1) creates no backup folder, no working folders and no Config key.
void TstWorkspace::branchMakesNoFolders()
{
    LoggedIn run;
    QVERIFY(run.connect());
    run.session.BranchIndex = 1;
    run.session.CompanyStatus = QStringLiteral("0");
    run.workspace().SetupWorkspace(run.windows());
    QVERIFY(!QFileInfo::exists(run.session.BackupFolder));
    QVERIFY(!QFileInfo::exists(run.env.paths().dataRoot + QStringLiteral("fenwacms")));
    QVERIFY(!run.config.currentUserRegistry().keyExists(QStringLiteral("Software\\Ledra\\Ledra\\Config")));
    // The status is still written for a branch, as the test value, because CompanyStatus is "0".
    QCOMPARE(run.config.ReadLoginIni(kStatusSection, kStatusKey, {}), QStringLiteral("테스트"));
}

// When BackupFolder's parent is missing, setup does not create the folder and shows no message,
// yet it still runs all three window steps.
void TstWorkspace::missingParentReportsNothing()
{
    LoggedIn run;
    QVERIFY(run.connect());
    run.session.BackupFolder = run.env.root() + QStringLiteral("/no/such/drive");
    run.workspace().SetupWorkspace(run.windows());
    QVERIFY(!QFileInfo::exists(run.session.BackupFolder));
    QVERIFY(run.prompt.entries().isEmpty());
    QCOMPARE(run.shown.size(), 3);
}

// Runs without connect(): UpdateProgramStatus works on files and Login.ini only. The stored status
// is test and CompanyStatus stays "1" from the fixture.
void TstWorkspace::testToLiveClearsWorkingFiles()
{
    LoggedIn run;
    for (const QString &type : CmsFolderTypes()) {
        QVERIFY(QDir().mkpath(run.working(type) + QStringLiteral("/keep")));
        // The file name is "EB", the type from index 2 on, then "1201": type "EB21" gives
        // "EB211201".
        writeFile(run.working(type) + QStringLiteral("/EB") + type.mid(2) + QStringLiteral("1201"));
    }
    run.config.WriteLoginIni(kStatusSection, kStatusKey, QStringLiteral("테스트"));
    run.workspace().UpdateProgramStatus();
    for (const QString &type : CmsFolderTypes()) {
        const QStringList files = QDir(run.working(type)).entryList(QDir::Files);
        // Only the EB15 and EB16 folders keep their file; in every other type folder all files are
        // removed.
        const bool untouched = type == QStringLiteral("EB15") || type == QStringLiteral("EB16");
        QCOMPARE(files.size(), untouched ? 1 : 0);
        // Only files are removed; a subfolder of a working folder survives.
        QVERIFY(QFileInfo(run.working(type) + QStringLiteral("/keep")).isDir());
    }
    QCOMPARE(run.config.ReadLoginIni(kStatusSection, kStatusKey, {}), QStringLiteral("실시"));
}

// Only the row that goes from test to live removes the EB21 file. Status "0" records test, and "x"
// or "2" leave the stored test value as it was.
void TstWorkspace::statusMemory_data()
{
    QTest::addColumn<QString>("before");  // empty: never written
    QTest::addColumn<QString>("companyStatus");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("filesKept");
    QTest::newRow("test account") << QStringLiteral("실시") << QStringLiteral("0") << QStringLiteral("테스트") << true;
    QTest::newRow("live after live") << QStringLiteral("실시") << QStringLiteral("1") << QStringLiteral("실시") << true;
    QTest::newRow("never written counts as live") << QString() << QStringLiteral("1") << QStringLiteral("실시") << true;
    QTest::newRow("live after test") << QStringLiteral("테스트") << QStringLiteral("1") << QStringLiteral("실시") << false;
    QTest::newRow("not a number") << QStringLiteral("테스트") << QStringLiteral("x") << QStringLiteral("테스트") << true;
    QTest::newRow("other number") << QStringLiteral("테스트") << QStringLiteral("2") << QStringLiteral("테스트") << true;
}

void TstWorkspace::statusMemory()
{
    QFETCH(QString, before);
    QFETCH(QString, companyStatus);
    QFETCH(QString, after);
    QFETCH(bool, filesKept);
    LoggedIn run;
    QVERIFY(QDir().mkpath(run.working(QStringLiteral("EB21"))));
    writeFile(run.working(QStringLiteral("EB21/EB211201")));
    // An empty "before" leaves the key unwritten; the row "never written counts as live" shows
    // that this counts as live.
    if (!before.isEmpty())
        run.config.WriteLoginIni(kStatusSection, kStatusKey, before);
    run.session.CompanyStatus = companyStatus;
    run.workspace().UpdateProgramStatus();
    QCOMPARE(run.config.ReadLoginIni(kStatusSection, kStatusKey, {}), after);
    QCOMPARE(QFileInfo::exists(run.working(QStringLiteral("EB21/EB211201"))), filesKept);
}

// Were the test files removed while Login.ini still said test, the next start would take the live files
// for test files and remove them too.
void TstWorkspace::liveStateThatCannotBeKeptKeepsTheFiles()
{
    // Mounts a small tmpfs over the program folder before anything is written there, so the status
    // written next lands on the small disk.
    LoggedIn run;
    test::SmallDisk disk(run.env.paths().appFolder);
    if (!disk.isMounted())
        QSKIP("needs root to mount a small tmpfs over the program folder");
    QVERIFY(QDir().mkpath(run.working(QStringLiteral("EB21"))));
    writeFile(run.working(QStringLiteral("EB21/EB211201")));
    QVERIFY(run.config.WriteLoginIni(kStatusSection, kStatusKey, QStringLiteral("테스트")));
    // Leaves no byte free, so turning the status to live cannot be saved.
    QVERIFY(disk.fill(0));
    // CompanyStatus is "1", so this tries to switch from test to live; because the status cannot
    // be saved, the test status stays and the file stays.
    run.workspace().UpdateProgramStatus();
    QCOMPARE(run.config.ReadLoginIni(kStatusSection, kStatusKey, {}), QStringLiteral("테스트"));
    QVERIFY(QFileInfo::exists(run.working(QStringLiteral("EB21/EB211201"))));
    // Exactly one message: the save-failure text, a blank line, then the system's error text for a
    // full disk.
    QCOMPARE(run.prompt.texts().size(), 1);
    QVERIFY2(run.prompt.texts().first().startsWith(QStringLiteral("설정을 저장하지 못하였습니다.\n\n")) &&
                 run.prompt.texts().first().endsWith(QStringLiteral("No space left on device")),
             qPrintable(run.prompt.texts().first()));
}

// RunProgram is trimmed and read as a number. 0, 1, a non-number and empty all give "bank"; other
// numbers give "bank" plus the number, so " 3 " gives "bank3".
void TstWorkspace::bankCodeSet_data()
{
    QTest::addColumn<QString>("runProgram");
    QTest::addColumn<QString>("bankCodeSet");
    QTest::newRow("relay") << QStringLiteral("2") << QStringLiteral("bank2");
    QTest::newRow("direct") << QStringLiteral("1") << QStringLiteral("bank");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("bank");
    QTest::newRow("blanks around") << QStringLiteral(" 3 ") << QStringLiteral("bank3");
    QTest::newRow("not a number") << QStringLiteral("x2") << QStringLiteral("bank");
    QTest::newRow("empty") << QString() << QStringLiteral("bank");
}

void TstWorkspace::bankCodeSet()
{
    QFETCH(QString, runProgram);
    QFETCH(QString, bankCodeSet);
    QCOMPARE(Workspace::BankCodeSetFor(runProgram), bankCodeSet);
}

// The live title shows "[company / login]". Status "0" shows only "[company]" followed by the test
// suffix. A non-number or an empty status counts as live.
void TstWorkspace::mainWindowTitle_data()
{
    QTest::addColumn<QString>("companyStatus");
    QTest::addColumn<QString>("title");
    const QString live = QStringLiteral(" NorvaFileManager VER.11060918 [한빛학원 / hb01]");
    QTest::newRow("live") << QStringLiteral("1") << live;
    QTest::newRow("test") << QStringLiteral("0") << QStringLiteral(" NorvaFileManager VER.11060918 [한빛학원]-테스트중");
    QTest::newRow("not a number") << QStringLiteral("abc") << live;
    QTest::newRow("empty") << QString() << live;
}

void TstWorkspace::mainWindowTitle()
{
    QFETCH(QString, companyStatus);
    QFETCH(QString, title);
    // MainWindowTitle is static and reads only the session, so no fixture or database is needed.
    SessionState session;
    session.CompanyName = QStringLiteral("한빛학원");
    session.LoginId = QStringLiteral("hb01");
    session.CompanyStatus = companyStatus;
    QCOMPARE(Workspace::MainWindowTitle(session), title);
}

// A lookup by OrgDbIndex. Index "1" finds the fixture's database. Index "931" must not find
// KAM_931, which is created here in capitals. An empty index finds nothing.
void TstWorkspace::orgDatabaseIsMatchedExactly_data()
{
    QTest::addColumn<QString>("orgDbIndex");
    QTest::addColumn<bool>("found");
    QTest::newRow("kam_1") << QStringLiteral("1") << true;
    QTest::newRow("only KAM_931 exists") << QStringLiteral("931") << false;
    QTest::newRow("empty index") << QString() << false;
}

void TstWorkspace::orgDatabaseIsMatchedExactly()
{
    QFETCH(QString, orgDbIndex);
    QFETCH(bool, found);
    test::AdminDatabase admin;
    // exec returns an empty string when every statement succeeded.
    QCOMPARE(admin.exec({QStringLiteral("create database if not exists KAM_931")}), QString());
    LoggedIn run;
    QVERIFY(run.connect());
    run.session.OrgDbIndex = orgDbIndex;
    QCOMPARE(run.workspace().FindOrgDatabase(), found);
    // The lookup sends a single "show databases" and nothing else; earlier statements were cleared
    // by connect().
    QCOMPARE(run.statements, QStringList{QStringLiteral(" show databases ")});
    admin.exec({QStringLiteral("drop database KAM_931")});
}

// After a full setup the windows appear in the order splash, splash closed, main window.
// BankCodeSet and the bank code SQL are filled from RunProgram "1", and the server time is read.
void TstWorkspace::setupShowsMainWindowLast()
{
    LoggedIn run;
    QVERIFY(run.connect());
    run.workspace().SetupWorkspace(run.windows());
    QCOMPARE(run.shown, (QStringList{QStringLiteral("splash"), QStringLiteral("splash closed"),
                                     QStringLiteral("main:  NorvaFileManager VER.11060918 [(주)노르바상사 / demo]")}));
    QCOMPARE(run.session.BankCodeSet, QStringLiteral("bank"));
    // Entry 6 of CodeCaseSql must contain a quoted bank name.
    QVERIFY(run.session.CodeCaseSql[6].contains(QStringLiteral("'국민은행'")));
    QVERIFY(!run.session.ServerDateTime.isEmpty());
}

void TstWorkspace::missingOrgDatabaseEndsProgram()
{
    LoggedIn run;
    QVERIFY(run.connect());
    // There is no org database for index 932, so setup shows one message and ends the program
    // through ProgramEnded.
    run.session.OrgDbIndex = QStringLiteral("932");
    run.session.HeadOfficeIndex = 932;
    QVERIFY_THROWS_EXCEPTION(test::ProgramEnded, run.workspace().SetupWorkspace(run.windows()));
    QCOMPARE(run.prompt.texts(),
             QStringList{QStringLiteral("데이타 데이스를 찾을수 없습니다. ORUKAM 1599-0101로 연락바랍니다.")});
    // Only the splash was shown: it is never closed and no main window follows.
    QCOMPARE(run.shown, QStringList{QStringLiteral("splash")});
}

// Login IDs and organisation codes that would leave the data folder (".." parts, a leading "/", a
// drive prefix, or ".." alone), for head office and branch. Each expected message names the field
// and the value in brackets.
void TstWorkspace::valuesThatAreNoFolderNamesEndProgram_data()
{
    QTest::addColumn<QString>("loginId");
    QTest::addColumn<QString>("orgCode");
    QTest::addColumn<bool>("branch");
    QTest::addColumn<QString>("refused");
    QTest::newRow("login ID climbing out") << QStringLiteral("../../esc") << QStringLiteral("9912345678") << false
                                           << QStringLiteral("로그인 ID [../../esc]");
    QTest::newRow("branch login ID climbing out") << QStringLiteral("../../esc") << QString() << true
                                                  << QStringLiteral("로그인 ID [../../esc]");
    QTest::newRow("login ID from the root") << QStringLiteral("/esc") << QStringLiteral("9912345678") << false
                                            << QStringLiteral("로그인 ID [/esc]");
    QTest::newRow("organisation code climbing out") << QStringLiteral("demo") << QStringLiteral("../../esc") << false
                                                    << QStringLiteral("기관코드 [../../esc]");
    QTest::newRow("organisation code with a drive") << QStringLiteral("demo") << QStringLiteral("C:\\esc") << false
                                                    << QStringLiteral("기관코드 [C:\\esc]");
    QTest::newRow("organisation code ..") << QStringLiteral("demo") << QStringLiteral("..") << false
                                          << QStringLiteral("기관코드 [..]");
}

// Before any folder is made, emptied or written to the registry: the program ends with the message.
void TstWorkspace::valuesThatAreNoFolderNamesEndProgram()
{
    QFETCH(QString, loginId);
    QFETCH(QString, orgCode);
    QFETCH(bool, branch);
    QFETCH(QString, refused);
    LoggedIn run;
    QVERIFY(run.connect());
    run.session.LoginId = loginId;
    run.session.OrgCode = orgCode;
    run.session.BranchIndex = branch ? 1 : 0;
    run.config.WriteLoginIni(kStatusSection, kStatusKey, QStringLiteral("테스트"));  // a live login would empty folders
    // The root and data root entries are listed beforehand, so afterwards the test can show that
    // nothing was created in either.
    const QStringList rootBefore = QDir(run.env.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList driveBefore = QDir(run.env.paths().dataRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QVERIFY_THROWS_EXCEPTION(test::ProgramEnded, run.workspace().SetupWorkspace(run.windows()));

    QCOMPARE(run.prompt.texts(), QStringList{refused + QStringLiteral(" 은(는) 폴더 이름으로 쓸 수 없는 값입니다. "
                                                                      "폴더를 만들지 않았습니다.\nORUKAM 1599-0101로 연락바랍니다.")});
    // Nothing was shown, not even the splash: the values are refused before any window step.
    QVERIFY(run.shown.isEmpty());
    QCOMPARE(QDir(run.env.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), rootBefore);
    QCOMPARE(QDir(run.env.paths().dataRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), driveBefore);
    // Nothing named "esc" appears beside the environment root, where a value climbing out with
    // ".." could land.
    QVERIFY(!QFileInfo::exists(QFileInfo(run.env.root()).path() + QStringLiteral("/esc")));
    QVERIFY(!run.config.currentUserRegistry().keyExists(QStringLiteral("Software\\Ledra\\Ledra\\Config")));
    // The status stays test, so no working folder was emptied either.
    QCOMPARE(run.config.ReadLoginIni(kStatusSection, kStatusKey, {}), QStringLiteral("테스트"));
}

// A GUI-less main: the windows here are only the recorded callbacks.
QTEST_GUILESS_MAIN(TstWorkspace)
#include "tst_workspace.moc"
