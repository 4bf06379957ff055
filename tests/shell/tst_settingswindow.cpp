/*
 * Drives the settings window frmDoc15 and the ChooseFolder helper against a test database and a
 * folder browser that answers from a queue. Each test builds a SettingsRun for one kind of account
 * and constructs the window from the fixture's session, config store, central database, prompt and
 * browser. It then clicks a button and checks the window's boxes, the session, Login.ini, the
 * statements the fixture records, the account row read back through a separate admin connection,
 * and the prompt texts. initTestCase inserts the three rows with index 951 that every database
 * test reads or updates, and cleanupTestCase removes them after the last test.
 */
#include "shell/ChooseFolder.h"
#include "shell/frmDoc15.h"
#include "support/AdminDatabase.h"
#include "support/CentralFixture.h"
#include "support/SmallDisk.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace norva;

namespace {

// The kind decides which session indexes are non-zero in SettingsRun, and so which table's row the
// window updates. HeadOffice leaves the branch and agency indexes at 0. Branch sets only the
// branch index, and Agency sets both.
enum Kind { HeadOffice, Branch, Agency };

// A logged-in account of its own (index 951 in the table of its kind), and a folder browser that answers
// from a queue (an empty answer cancels) and records where it started.
struct SettingsRun : test::CentralFixture {
    // Handed out one per browser call, front first, so a test must queue its answers before
    // clicking.
    QStringList answers;
    // Each entry is "title|start"; browserStartFolder compares the whole list, so an extra browser
    // call fails it.
    QStringList browserStarts;

    // The three folders are the defaults Startup sets under the data root, so the window starts
    // from the same values a fresh start would show.
    explicit SettingsRun(Kind kind)
    {
        // With Branch, for example, this gives head office 951, branch 951 and agency 0.
        session.HeadOfficeIndex = 951;
        // Kept as text because it names the organisation's folder under a chosen backup folder
        // (folder/951/EB11 and so on); one test overwrites it with a value that is no folder name.
        session.OrgDbIndex = QStringLiteral("951");
        session.BranchIndex = kind == HeadOffice ? 0 : 951;
        session.AgencyIndex = kind == Agency ? 951 : 0;
        session.ExcelFolder = env.paths().dataRoot + QStringLiteral("orusystem/excel");
        session.BackupFolder = env.paths().dataRoot + QStringLiteral("orusystem/fileback");
        session.LedraFolder = env.paths().dataRoot + QStringLiteral("Program Files/Ledra");
    }

    FolderBrowser browser()
    {
        // Captures this, so the SettingsRun must outlive any window holding the browser; the
        // parent widget argument is ignored.
        return [this](QWidget *, const QString &title, const QString &start) {
            browserStarts << title + u'|' + start;
            // An empty queue gives an empty string, which the window reads as a cancel.
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
    }
};

}  // namespace

class TstSettingsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadShowsFoldersAndGuide_data();
    void loadShowsFoldersAndGuide();
    void optionGoesToAccountRow_data();
    void optionGoesToAccountRow();
    void folderButtonKeepsTheFolder_data();
    void folderButtonKeepsTheFolder();
    void orgIndexThatIsNoNameChangesNothing();
    void unchangedFoldersAreNoOps();
    void folderThatCannotBeKeptIsRefused_data();
    void folderThatCannotBeKeptIsRefused();
    void folderLoginIniCannotHoldIsRefused_data();
    void folderLoginIniCannotHoldIsRefused();
    void browserStartFolder_data();
    void browserStartFolder();

private:
    // A connection of its own, separate from the fixture's central database, used to seed rows and
    // read back what the window wrote.
    test::AdminDatabase m_admin;
};

void TstSettingsWindow::initTestCase()
{
    // Fails the whole run early when the server is down, instead of letting every test fail on its
    // own.
    QVERIFY2(m_admin.isOpen(), "the test database server is not running");
    // exec yields an empty string on success, so any error text appears in the failure message.
    QCOMPARE(m_admin.exec({
                 QStringLiteral("insert into orusystem.admin_company (inx, id, pw_org) values (951, 'set951', 'pw')"),
                 QStringLiteral("insert into orusystem.company_branch (brinx, perinx, id) values (951, 951, 'set951')"),
                 QStringLiteral("insert into orusystem.company_agency (aginx, rootinx, rootbrinx, id) values "
                                "(951, 951, 951, 'set951')"),
             }),
             QString());
}

void TstSettingsWindow::cleanupTestCase()
{
    // The result is not checked, so each delete is attempted even if an earlier one fails.
    m_admin.exec({QStringLiteral("delete from orusystem.admin_company where inx=951"),
                  QStringLiteral("delete from orusystem.company_branch where brinx=951"),
                  QStringLiteral("delete from orusystem.company_agency where aginx=951")});
}

void TstSettingsWindow::loadShowsFoldersAndGuide_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("optionEnabled");
    // Only a head office account may change the option; the other kinds see the box disabled.
    QTest::newRow("head office") << int(HeadOffice) << true;
    QTest::newRow("branch") << int(Branch) << false;
    QTest::newRow("agency") << int(Agency) << false;
}

void TstSettingsWindow::loadShowsFoldersAndGuide()
{
    QFETCH(int, kind);
    QFETCH(bool, optionEnabled);
    SettingsRun run(static_cast<Kind>(kind));
    frmDoc15 window(run.session, run.config, run.central, run.prompt, run.browser());
    // The boxes are in the order Excel, backup, Ledra, and later tests use the same index for
    // scrBTN 0 to 2.
    QCOMPARE(window.inidta[0]->text(), run.session.ExcelFolder);
    QCOMPARE(window.inidta[1]->text(), run.session.BackupFolder);
    QCOMPARE(window.inidta[2]->text(), run.session.LedraFolder);
    // A long path shows from its start, and whole as the box's tip.
    for (QLineEdit *box : window.inidta) {
        // Cursor 0 makes a path wider than the box show its beginning.
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(box->toolTip(), box->text());
    }
    QCOMPARE(window.Check1[0]->isEnabled(), optionEnabled);
    const QString guide = window.Label5->text();
    // The guide is checked at its start, middle and end rather than whole, with CRLF line ends as
    // the window builds them.
    QVERIFY(guide.startsWith(QStringLiteral("◈ 송신방법\r\n 1. 윗 메뉴중 [파일송수신] 클릭\r\n")));
    QVERIFY(guide.contains(QStringLiteral(" 4. 아랫쪽 목록중 송신한 파일이 있는지 확인\r\n\r\n◈ 수신방법\r\n")));
    QVERIFY(guide.endsWith(QStringLiteral("확인\r\n\r\n◈ 파일이 처리된 경우 자동으로 백업이 진행됩니다.\r\n")));
}

void TstSettingsWindow::optionGoesToAccountRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("row");
    // Each row pairs the one update the window must send with a select that reads the same column
    // back.
    QTest::newRow("head office") << int(HeadOffice)
                                 << QStringLiteral("update orusystem.admin_company set ledraopen='1' where inx=951")
                                 << QStringLiteral("select ledraopen from orusystem.admin_company where inx=951");
    QTest::newRow("branch") << int(Branch)
                            << QStringLiteral("update orusystem.company_branch set ledraopen='1' where brinx=951")
                            << QStringLiteral("select ledraopen from orusystem.company_branch where brinx=951");
    QTest::newRow("agency") << int(Agency)
                            << QStringLiteral("update orusystem.company_agency set ledraopen='1' where aginx=951")
                            << QStringLiteral("select ledraopen from orusystem.company_agency where aginx=951");
}

void TstSettingsWindow::optionGoesToAccountRow()
{
    QFETCH(int, kind);
    QFETCH(QString, statement);
    QFETCH(QString, row);
    // All three rows are reset to '0' first, so a '1' read back proves this click wrote it,
    // whatever an earlier row or run left behind.
    QCOMPARE(m_admin.exec({QStringLiteral("update orusystem.admin_company set ledraopen='0' where inx=951"),
                           QStringLiteral("update orusystem.company_branch set ledraopen='0' where brinx=951"),
                           QStringLiteral("update orusystem.company_agency set ledraopen='0' where aginx=951")}),
             QString());
    SettingsRun run(static_cast<Kind>(kind));
    QVERIFY(run.connect());
    frmDoc15 window(run.session, run.config, run.central, run.prompt, run.browser());
    window.Check1[0]->setChecked(true);  // a disabled box keeps the state it is given
    // scrBTN[5] applies the option.
    QTest::mouseClick(window.scrBTN[5], Qt::LeftButton);
    // Exactly one statement, aimed at the table that matches the kind.
    QCOMPARE(run.statements, QStringList{statement});
    QCOMPARE(m_admin.scalar(row).text(), QStringLiteral("1"));
    // The session keeps the applied value too, not only the database.
    QCOMPARE(run.session.LedraOpen, QStringLiteral("1"));
    QCOMPARE(run.prompt.texts(), QStringList{QStringLiteral("정상 적용 하였습니다.")});
}

void TstSettingsWindow::folderButtonKeepsTheFolder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("answer");     // a folder under the test's root; empty: the browser is cancelled
    QTest::addColumn<QString>("iniKey");     // in Login.ini [FILEFOLDER]
    QTest::addColumn<QString>("statement");  // FOLDER stands for the quoted folder; empty: the database is left alone
    QTest::addColumn<QString>("row");        // reads the account row back
    QTest::addColumn<bool>("typeFolders");
    // Head office Excel folder: Login.ini changes, but no statement, no prompt and no type
    // folders.
    QTest::newRow("Excel folder stays local") << int(HeadOffice) << 0 << QStringLiteral("엑셀") << QStringLiteral("EXCEL")
                                              << QString() << QString() << false;
    // The apostrophe in the answer checks how the folder is quoted inside the SQL statement.
    QTest::newRow("backup folder makes the type folders")
        << int(Branch) << 1 << QStringLiteral("백업's") << QStringLiteral("FILEBACK")
        << QStringLiteral("update orusystem.company_branch set filebackdir='FOLDER' where brinx=951")
        << QStringLiteral("select filebackdir from orusystem.company_branch where brinx=951") << true;
    // The Ledra browser is cancelled, yet the folder already in the session is written to
    // Login.ini and the row again.
    QTest::newRow("sibling folder applies again when cancelled")
        << int(Agency) << 2 << QString() << QStringLiteral("LEDRA")
        << QStringLiteral("update orusystem.company_agency set ledradir='FOLDER' where aginx=951")
        << QStringLiteral("select ledradir from orusystem.company_agency where aginx=951") << false;
}

void TstSettingsWindow::folderButtonKeepsTheFolder()
{
    QFETCH(int, kind);
    QFETCH(int, button);
    QFETCH(QString, answer);
    QFETCH(QString, iniKey);
    QFETCH(QString, statement);
    QFETCH(QString, row);
    QFETCH(bool, typeFolders);
    SettingsRun run(static_cast<Kind>(kind));
    QVERIFY(run.connect());
    // Pointers to the session fields in button order, so the test reads the one field that the
    // clicked button should change.
    QString *const kept[] = {&run.session.ExcelFolder, &run.session.BackupFolder, &run.session.LedraFolder};
    // On cancel the expected folder is the current session value; otherwise it is a new folder
    // under the root, e.g. answer "엑셀" gives root + "/엑셀".
    const QString folder = answer.isEmpty() ? *kept[button] : run.env.root() + u'/' + answer;
    // Created before the click in both cases, including the default folder of the cancelled row.
    QVERIFY(QDir().mkpath(folder));
    // The cancel row queues an empty answer so the browser returns nothing.
    run.answers << (answer.isEmpty() ? QString() : folder);
    frmDoc15 window(run.session, run.config, run.central, run.prompt, run.browser());
    QTest::mouseClick(window.scrBTN[button], Qt::LeftButton);

    QCOMPARE(window.inidta[button]->text(), folder);
    QCOMPARE(*kept[button], folder);
    // Every row checks Login.ini, including the Excel row that leaves the database alone.
    QCOMPARE(run.config.ReadLoginIni(QStringLiteral("FILEFOLDER"), iniKey, {}), folder);
    // The eight type folders sit under folder/951, named by the session's OrgDbIndex; only the
    // backup row expects them to exist.
    for (const char *type : {"EB11", "EB12", "EB13", "EB14", "EB15", "EB16", "EB21", "EB22"})
        QVERIFY2(QFileInfo(folder + QStringLiteral("/951/") + QLatin1String(type)).isDir() == typeFolders, type);
    // The Excel row ends here, having shown nothing was sent and nothing was prompted.
    if (statement.isEmpty()) {
        QVERIFY(run.statements.isEmpty());
        QVERIFY(run.prompt.entries().isEmpty());
        return;
    }
    QString quoted = folder;
    // A quote becomes backslash-quote, e.g. root/백업's becomes root/백업\'s in the statement, while
    // the row read back holds the folder unescaped.
    quoted.replace(u'\'', QStringLiteral("\\'"));
    // replace edits the fetched statement in place before the comparison.
    QCOMPARE(run.statements, QStringList{statement.replace(QStringLiteral("FOLDER"), quoted)});
    QCOMPARE(m_admin.scalar(row).text(), folder);
    QCOMPARE(run.prompt.texts(), QStringList{QStringLiteral("정상 적용 하였습니다.")});
}

// The organisation's folder is named by its database index: a stored "../../esc" must not make folders
// outside the chosen one, nor change the setting.
void TstSettingsWindow::orgIndexThatIsNoNameChangesNothing()
{
    SettingsRun run(HeadOffice);
    QVERIFY(run.connect());
    // Set after the fixture and before the window is built, so the window reads the bad value.
    run.session.OrgDbIndex = QStringLiteral("../../esc");
    const QString before = run.session.BackupFolder;
    const QString chosen = run.env.root() + QStringLiteral("/backup");
    QVERIFY(QDir().mkpath(chosen));
    run.answers << chosen;
    frmDoc15 window(run.session, run.config, run.central, run.prompt, run.browser());
    // scrBTN[1] is the backup folder button, the one that makes folders named by the index.
    QTest::mouseClick(window.scrBTN[1], Qt::LeftButton);
    QCOMPARE(run.prompt.texts(), QStringList{QStringLiteral("기관 DB 번호 [../../esc] 은(는) 폴더 이름으로 쓸 수 없는 값입니다. "
                                                            "폴더를 만들지 않았습니다.\nORUKAM 1599-0101로 연락바랍니다.")});
    // The session keeps its old backup folder.
    QCOMPARE(run.session.BackupFolder, before);
    QVERIFY(run.statements.isEmpty());
    // No Login.ini file exists at all, so nothing was written to it.
    QVERIFY(!QFileInfo::exists(run.env.paths().appFolder + QStringLiteral("Login.ini")));
    // The chosen folder exists but gets no subfolder.
    QVERIFY(QDir(chosen).isEmpty());
    // From root/backup, "../../esc" leads to the parent of the root plus "/esc"; that path must
    // not exist.
    QVERIFY(!QFileInfo::exists(QFileInfo(run.env.root()).path() + QStringLiteral("/esc")));
}

void TstSettingsWindow::unchangedFoldersAreNoOps()
{
    SettingsRun run(HeadOffice);
    QVERIFY(run.connect());
    // The first click (Excel) is cancelled, and the second (backup) picks the folder it already
    // has. Unlike the Ledra row above, neither one writes anything.
    run.answers << QString() << run.session.BackupFolder;  // cancelled; the same folder chosen again
    frmDoc15 window(run.session, run.config, run.central, run.prompt, run.browser());
    QTest::mouseClick(window.scrBTN[0], Qt::LeftButton);
    QTest::mouseClick(window.scrBTN[1], Qt::LeftButton);
    QVERIFY(run.statements.isEmpty());
    QVERIFY(run.prompt.entries().isEmpty());
    QVERIFY(!QFileInfo::exists(run.env.paths().appFolder + QStringLiteral("Login.ini")));
}

void TstSettingsWindow::folderThatCannotBeKeptIsRefused_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("reason");
    // The only row; it needs a small tmpfs mounted over the program folder.
    QTest::newRow("program folder full") << true << QStringLiteral("백업") << QStringLiteral("No space left on device");
}

// Login.ini stays as it was, the user reads why, and the window, the session and the account row keep the
// folder they had.
void TstSettingsWindow::folderThatCannotBeKeptIsRefused()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, folderName);
    QFETCH(QString, reason);
    SettingsRun run(HeadOffice);
    QVERIFY(run.connect());
    // Optional, so the mount lives exactly as long as the test, and only when the row asks for a
    // full disk.
    std::optional<test::SmallDisk> disk;
    if (fullDisk) {
        disk.emplace(run.env.paths().appFolder);
        // Mounting can fail without root; the test is then skipped rather than failed.
        if (!disk->isMounted())
            QSKIP("needs root to mount a small tmpfs over the program folder");
    }
    const QString shown = run.session.BackupFolder;
    // Login.ini is written before the disk is filled, so there are bytes to compare afterwards.
    QVERIFY(run.config.WriteLoginIni(QStringLiteral("FILEFOLDER"), QStringLiteral("FILEBACK"), shown));
    QFile loginIni(run.env.paths().appFolder + QStringLiteral("Login.ini"));
    QVERIFY(loginIni.open(QIODevice::ReadOnly));
    const QByteArray before = loginIni.readAll();
    loginIni.close();
    // Filled only after the file is read, so the window's own write is the first to meet the full
    // disk.
    if (disk)
        QVERIFY(disk->fill(0));

    run.answers << run.env.root() + u'/' + folderName;
    frmDoc15 window(run.session, run.config, run.central, run.prompt, run.browser());
    QTest::mouseClick(window.scrBTN[1], Qt::LeftButton);

    // One message, which opens with a fixed lead and ends with the system's error text.
    QCOMPARE(run.prompt.texts().size(), 1);
    const QString message = run.prompt.texts().first();
    QVERIFY2(message.startsWith(QStringLiteral("설정을 저장하지 못하였습니다.\n\n")), qPrintable(message));
    QVERIFY2(message.endsWith(reason), qPrintable(message));
    QVERIFY(loginIni.open(QIODevice::ReadOnly));
    // Byte-for-byte equal: the failed save left neither a partial file nor a truncated one.
    QCOMPARE(loginIni.readAll(), before);
    QCOMPARE(window.inidta[1]->text(), shown);
    QCOMPARE(run.session.BackupFolder, shown);
    QVERIFY(run.statements.isEmpty());
}

void TstSettingsWindow::folderLoginIniCannotHoldIsRefused_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("answer");  // ROOT stands for the test's root
    QTest::addColumn<int>("length");      // above 0: the answer padded with letters to this length
    QTest::addColumn<QString>("reason");
    // CP949 is the Korean code page that Login.ini uses; é and the emoji fall outside it and are
    // named at the end of the message.
    const QString lacking = QStringLiteral("설정 파일의 문자 코드(CP949)에 없는 문자가 들어 있습니다: ");
    QTest::newRow("accented letter, backup") << 1 << QStringLiteral("ROOT/café") << 0 << lacking + QStringLiteral("é");
    QTest::newRow("accented letter, Excel") << 0 << QStringLiteral("ROOT/café") << 0 << lacking + QStringLiteral("é");
    QTest::newRow("emoji, sibling program") << 2 << QStringLiteral("ROOT/사진😀") << 0 << lacking + QStringLiteral("😀");
    // A blank at either end could not be kept as it is in the ini value.
    QTest::newRow("trailing blank") << 1 << QStringLiteral("ROOT/backup ") << 0
                                    << QStringLiteral("앞이나 뒤에 공백이 있는 값은 그대로 저장할 수 없습니다.");
    // A value both starting and ending with a double quote could not be kept either.
    QTest::newRow("quoted") << 0 << QStringLiteral("\"ROOT/excel\"") << 0
                            << QStringLiteral("따옴표로 시작하고 끝나는 값은 그대로 저장할 수 없습니다.");
    // The answer is padded to 255 characters; the message states the 254 limit and the actual
    // length.
    QTest::newRow("255 characters") << 1 << QStringLiteral("ROOT/") << 255
                                    << QStringLiteral("254자보다 긴 값은 그대로 저장할 수 없습니다 (255자).");
    // The text after the line break has the form of a DBCONNIP key line, the key tst_startup
    // writes under [SYSTEM].
    QTest::newRow("line break in the name") << 1 << QStringLiteral("ROOT/백업\nDBCONNIP=10.9.9.9") << 0
                                            << QStringLiteral("줄 바꿈 문자가 들어 있는 이름이나 값은 저장할 수 없습니다.");
}

// Refused before anything is written: Login.ini, the session, the account row and the folders stay, the
// window shows the folder it had, and the message says why and what to choose.
void TstSettingsWindow::folderLoginIniCannotHoldIsRefused()
{
    QFETCH(int, button);
    QFETCH(QString, answer);
    QFETCH(int, length);
    QFETCH(QString, reason);
    SettingsRun run(Branch);
    QVERIFY(run.connect());
    // replace changes answer in place, and folder takes a copy of the result.
    QString folder = answer.replace(QStringLiteral("ROOT"), run.env.root());
    // For example, a root of 40 characters plus "/" is 41, so 214 letters bring it to 255.
    if (length > 0)
        folder += QString(length - folder.size(), u'a');
    QString *const kept[] = {&run.session.ExcelFolder, &run.session.BackupFolder, &run.session.LedraFolder};
    const QString shown = *kept[button];
    run.answers << folder;
    frmDoc15 window(run.session, run.config, run.central, run.prompt, run.browser());
    QTest::mouseClick(window.scrBTN[button], Qt::LeftButton);

    // The message is a fixed lead, the row's reason, and fixed advice on what folder to choose.
    QCOMPARE(run.prompt.texts(),
             QStringList{QStringLiteral("선택한 폴더는 설정 파일(Login.ini)에 그대로 저장할 수 없어 적용하지 않았습니다.\n\n") +
                         reason +
                         QStringLiteral("\n\n앞뒤에 공백이나 따옴표가 없고, 한글·영문·숫자로 된 254자 이내 경로의 폴더를 "
                                        "선택하십시오.")});
    QVERIFY(!QFileInfo::exists(run.env.paths().appFolder + QStringLiteral("Login.ini")));
    QCOMPARE(window.inidta[button]->text(), shown);
    QCOMPARE(*kept[button], shown);
    QVERIFY(run.statements.isEmpty());
    // Neither the test nor the window created the refused folder.
    QVERIFY(!QFileInfo::exists(folder));
}

void TstSettingsWindow::browserStartFolder_data()
{
    QTest::addColumn<QString>("boxText");  // DRIVE stands for the test's drive root, where "excel" exists
    QTest::addColumn<QString>("start");
    // Blank text starts the browser at the drive.
    QTest::newRow("empty box starts at the drive") << QStringLiteral("  ") << QStringLiteral("DRIVE");
    // The blanks around the text are trimmed and a slash is appended.
    QTest::newRow("slash added") << QStringLiteral(" DRIVEexcel ") << QStringLiteral("DRIVEexcel/");
    QTest::newRow("slash kept") << QStringLiteral("DRIVEexcel/") << QStringLiteral("DRIVEexcel/");
    // Missing levels are climbed until an existing parent is found, here excel/.
    QTest::newRow("folder not made yet: its nearest existing parent")
        << QStringLiteral("DRIVEexcel/2027/01") << QStringLiteral("DRIVEexcel/");
    // Text that is not an absolute path falls back to the drive.
    QTest::newRow("a relative text: the drive") << QStringLiteral("excel/2027") << QStringLiteral("DRIVE");
}

void TstSettingsWindow::browserStartFolder()
{
    QFETCH(QString, boxText);
    QFETCH(QString, start);
    SettingsRun run(HeadOffice);
    const QString drive = run.env.paths().dataRoot;
    // The excel folder must exist so that the parent-climbing rows find it.
    QVERIFY(QDir().mkpath(drive + QStringLiteral("excel")));
    boxText.replace(QStringLiteral("DRIVE"), drive);
    start.replace(QStringLiteral("DRIVE"), drive);
    QLineEdit box(boxText);
    // The queue is empty, so the browser cancels and the box must keep its text.
    ChooseFolder(&box, nullptr, drive, run.browser());
    QCOMPARE(run.browserStarts, QStringList{QStringLiteral("대상 폴더를 선택 하십시오.|") + start});
    QCOMPARE(box.text(), boxText);
}

// QTEST_MAIN gives the tests a full application object, because they build widgets.
QTEST_MAIN(TstSettingsWindow)
#include "tst_settingswindow.moc"
