// The receive side of the transmission window against the test centre: the receivable lists, receiving
// ticked files, expired EB11 files with their workbook, and reverse receive.
#include "CentreAdmin.h"
#include "CmsRecords.h"
#include "OperationsFixture.h"
#include "cmsfiles/CmsFileChecks.h"
#include "cmsfiles/Eb11Workbook.h"
#include "cmsfiles/TransmissionFileLists.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "kftc/ReceiveOperations.h"
#include "platform/Clock.h"
#include "support/NoLauncher.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

using namespace norva;
using norva::test::OperationsFixture;

namespace {

// Builds a file name from a type and the date's month and day, so type EB11 on month 01, day 05
// gives EB110105. Names of one type from two years therefore collide, and
// expiredEb11OfAnotherYearKeepsTheFirst depends on that.
QString named(const QString &type, const QDate &date)
{
    return type + date.toString(QStringLiteral("MMdd"));
}

// Formats a date with dashes, as the list shows it and as receiveFiles is handed it. The window
// state keeps yyyyMMdd without dashes instead.
QString shown(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The window's receive operations on a fixture, with the centre offering files, and the received list the
// window rebuilds after a receive.
struct ReceiveFixture : OperationsFixture {
    // Members are built in declaration order, and each is handed the ones above it in its
    // initialiser. So clock and launcher must stay above workbook, workbook above receive, and
    // archive above checks above lists.
    SystemClock clock;
    const QDate today = clock.now().date();  // as the test starts, not as the run started
    test::NoLauncher launcher;
    Eb11Workbook workbook{{session, prompt, appControl, clock, launcher}};
    ReceiveOperations receive{state, folders, workbook};
    WorkingFileArchive archive{folders, prompt, appControl};
    CmsFileChecks checks{central, session, folders, archive, prompt};
    TransmissionFileLists lists{folders, checks, archive, prompt};

    // Gives the session a backup folder inside the fixture's root and creates it before any
    // receive. The folder for expired EB11 files lies under it, as
    // expiredEb11EndsUnderItsExpiredName checks.
    ReceiveFixture()
    {
        session.BackupFolder = env.root() + QStringLiteral("/fileback");
        QDir().mkpath(session.BackupFolder);
    }

    // Builds a file from name, date, org code and record count, and puts it in the centre's
    // waiting list under the given status code. An empty string back from offerFile means the
    // centre took it. The sizes the tests expect assume the records plus two lines, at 120 bytes a
    // line for EB11 and EB14 and 150 for EB22. So 1234 records give 1236 × 120 = 148,320 bytes.
    void offer(const QString &name, const QDate &date, int records, const QString &status)
    {
        QCOMPARE(kftccentre::offerFile(centre.centre(), name, kftccentre::buildFile(name, date, session.OrgCode, records),
                                       status),
                 QString());
    }
    // Asks for the period from five days back to tomorrow, so a file dated nine days back falls
    // outside it.
    std::optional<ReceiveView> refresh(ReceiveFilter filter)
    {
        return receive.refreshReceivable(shown(today.addDays(-5)), shown(today.addDays(1)), filter);
    }
    // A received file lands in the work folder's subfolder named by the first four letters of its
    // name. So EB110105 ends up at the work folder plus /EB11/EB110105.
    QString working(const QString &name) const { return workFolder() + u'/' + name.left(4) + u'/' + name; }
    // An expired EB11 file is kept in the expired EB11 folder as ExpiredEB11 plus month and day. A
    // second one for the same month and day gets a numbered suffix after this name.
    QString expiredCopy(const QDate &date) const
    {
        return folders.expiredEb11Folder() + QStringLiteral("/ExpiredEB11") + date.toString(QStringLiteral("MMdd"));
    }
    // Action 2 after the receive: the working folders' received list, then KFTC's list.
    void refreshAsTheWindowDoes()
    {
        // The expired EB11 tests call this after receiveFiles to show that neither list rebuild
        // moves or deletes the kept file.
        lists.RefreshReceivedList();
        QVERIFY(refresh(ReceiveFilter::ExpiredEb11));
    }
};

}  // namespace

class TstReceiveOperations : public QObject {
    Q_OBJECT
private slots:
    void statusTexts_data();
    void statusTexts();
    void receivableLists_data();
    void receivableLists();
    void failedListStopsAfterTheDialog_data();
    void failedListStopsAfterTheDialog();
    void receiveNeedsATickedFile();
    void receiveTakesTheTickedFiles();
    void failedReceiveStopsAtThatFile_data();
    void failedReceiveStopsAtThatFile();
    void expiredEb11EndsUnderItsExpiredName();
    void expiredEb11OfAnotherYearKeepsTheFirst();
    void failedWorkbookIsReported();
    void expiredFileThatCannotMoveStays();
    void expiredFileOfAnotherNameIsLeftAlone();
    void reverseReceive_data();
    void reverseReceive();
};

void TstReceiveOperations::statusTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // Only 06, 08 and 09 have their own texts. Any other code, including 6 without its leading
    // zero and the empty code, gets the unknown-status message with the code as given between the
    // brackets.
    QTest::newRow("06") << QStringLiteral("06") << QStringLiteral("미수신");
    QTest::newRow("08") << QStringLiteral("08") << QStringLiteral("수신완료");
    QTest::newRow("09") << QStringLiteral("09") << QStringLiteral("기간만료파일");
    QTest::newRow("07") << QStringLiteral("07") << QStringLiteral("[07] : 알수없는 상태값입니다. 1599-0101 연락 바랍니다.");
    QTest::newRow("6 without its zero") << QStringLiteral("6")
                                        << QStringLiteral("[6] : 알수없는 상태값입니다. 1599-0101 연락 바랍니다.");
    QTest::newRow("empty") << QString() << QStringLiteral("[] : 알수없는 상태값입니다. 1599-0101 연락 바랍니다.");
}

void TstReceiveOperations::statusTexts()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(ReceiveStatusText(code), text);
}

void TstReceiveOperations::receivableLists_data()
{
    // Filters go in as ints and are cast to ReceiveFilter, in the order all, not received, expired
    // EB11, reverse.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("files");  // which of the offered files the list shows
    QTest::addColumn<QString>("lastHeader");
    const QString fresh = QStringLiteral("fresh"), expired = QStringLiteral("expired"), received = QStringLiteral("received");
    // Each filter lists one status: not received takes the 06 file, expired EB11 the 09 file, and
    // reverse the 08 file. Reverse also swaps the last column's received time for a sending time.
    QTest::newRow("all") << 0 << QStringList{fresh, expired, received} << QStringLiteral("수신완료시각");
    QTest::newRow("not received") << 1 << QStringList{fresh} << QStringLiteral("수신완료시각");
    QTest::newRow("expired EB11") << 2 << QStringList{expired} << QStringLiteral("수신완료시각");
    QTest::newRow("reverse") << 3 << QStringList{received} << QStringLiteral("송신시간");
}

void TstReceiveOperations::receivableLists()
{
    QFETCH(int, filter);
    QFETCH(QStringList, files);
    QFETCH(QString, lastHeader);
    ReceiveFixture f;
    const QDate today = f.today, yesterday = today.addDays(-1), early = today.addDays(-9);  // early: before the period
    const QString received = named(QStringLiteral("EB14"), today);
    // The keys name the offered files, so a row's files column can say which ones its list must
    // show.
    const QMap<QString, QString> offered{{QStringLiteral("fresh"), named(QStringLiteral("EB11"), today)},
                                         {QStringLiteral("expired"), named(QStringLiteral("EB11"), yesterday)},
                                         {QStringLiteral("received"), received}};
    f.offer(offered.value(QStringLiteral("fresh")), today, 2, QStringLiteral("06"));
    f.offer(offered.value(QStringLiteral("expired")), yesterday, 1, QStringLiteral("09"));
    f.offer(received, today, 1234, QStringLiteral("08"));
    // An EB14 file with status 06 dated nine days back must appear in no list, even though its
    // status alone would place it under not received.
    f.offer(named(QStringLiteral("EB14"), early), early, 1, QStringLiteral("06"));
    QStringList names;
    for (const QString &file : files)
        names << offered.value(file);
    names.sort();

    const auto view = f.refresh(static_cast<ReceiveFilter>(filter));
    QVERIFY(view);
    // The count text is the plain number of rows, for example 3 for the all filter.
    QCOMPARE(view->countText, QString::number(names.size()));
    QStringList listed;
    for (const ListRow &row : view->rows)
        listed << row.texts[kReceiveNameColumn];
    listed.sort();
    QCOMPARE(listed, names);
    QCOMPARE(receiveColumns(view->layout).last().heading, lastHeader);
    QCOMPARE(view->rows.first().key, QStringLiteral("TM1"));
    // Refreshing stores the period start in the state in yyyyMMdd form, without the dashes the
    // refresh was given.
    QCOMPARE(f.state.FromDate, today.addDays(-5).toString(QStringLiteral("yyyyMMdd")));

    // The big received file: its cells as the list shows them.
    for (const ListRow &row : view->rows) {
        // Only the all and reverse lists contain the 1234-record file, so in the other two the
        // loop checks nothing.
        if (row.texts[kReceiveNameColumn] != received)
            continue;
        // Columns 3 to 7 are checked in turn: the file's date, then its size with thousands
        // separators and a byte suffix, then its status text. After those come the record count
        // with a separator and a last column of 0.
        QCOMPARE(row.texts.mid(3, 5), (QStringList{shown(today), QStringLiteral("148,320byte"), QStringLiteral("수신완료"),
                                                  QStringLiteral("1,234"), QStringLiteral("0")}));
        QVERIFY(row.toolTip.contains(QStringLiteral("송신종료시간:")));
    }
}

void TstReceiveOperations::failedListStopsAfterTheDialog_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("operation");
    QTest::newRow("receivable") << 1 << QStringLiteral("CP_GetRecvFileContents") << QStringLiteral("파일수신가능내역 조회(");
    QTest::newRow("reverse") << 3 << QStringLiteral("CP_GetReverseRecvFileCnf") << QStringLiteral("역수신 파일 가능내역 조회(");
}

void TstReceiveOperations::failedListStopsAfterTheDialog()
{
    QFETCH(int, filter);
    QFETCH(QString, function);
    QFETCH(QString, operation);
    ReceiveFixture f;
    // Error 5 on the list call makes refresh return no view. It shows exactly one dialog, whose
    // text is the operation, then the period as yyyyMMdd-yyyyMMdd, then the parenthesis that
    // closes the one the operation text opens.
    f.injectFailure(function, 5, QStringLiteral("센터 장애"));
    QVERIFY(!f.refresh(static_cast<ReceiveFilter>(filter)));
    const QString period = f.today.addDays(-5).toString(QStringLiteral("yyyyMMdd")) + u'-'
                           + f.today.addDays(1).toString(QStringLiteral("yyyyMMdd")) + u')';
    QCOMPARE(f.prompt.texts(), QStringList{test::moduleError(operation + period, 5, QStringLiteral("센터 장애"))});
}

void TstReceiveOperations::receiveNeedsATickedFile()
{
    ReceiveFixture f;
    // The failure is armed only to see whether the file call is made. It is still pending
    // afterwards, so an empty selection stops before any call to the centre, after one prompt
    // titled 확인.
    f.injectFailure(QStringLiteral("CP_GetCMSFile"), 5, QStringLiteral("called"));
    QVERIFY(!f.receive.receiveFiles({}, ReceiveFilter::All));
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("선택한 파일이 없습니다.")});
    QCOMPARE(f.prompt.entries().first().title, QStringLiteral("확인"));
    QVERIFY(f.failureStillPending(QStringLiteral("CP_GetCMSFile")));
}

void TstReceiveOperations::receiveTakesTheTickedFiles()
{
    ReceiveFixture f;
    const QString eb14 = named(QStringLiteral("EB14"), f.today), eb22 = named(QStringLiteral("EB22"), f.today);
    f.offer(eb14, f.today, 2, QStringLiteral("06"));
    f.offer(eb22, f.today, 3, QStringLiteral("06"));
    // Both files are received in the order given, so the last busy text names the second one, the
    // EB22 file.
    QVERIFY(f.receive.receiveFiles({{eb14, shown(f.today)}, {eb22, shown(f.today)}}, ReceiveFilter::NotReceived));
    QVERIFY(f.prompt.texts().isEmpty());
    QVERIFY(QFile::exists(f.working(eb14)));
    // Three EB22 records plus two lines at 150 bytes give 5 × 150.
    QCOMPARE(QFileInfo(f.working(eb22)).size(), 5 * 150);
    QCOMPARE(f.busyTexts.last(), eb22 + QStringLiteral(" 파일수신 중입니다.\r\n잠시만 기다려 주십시오."));
    // Once received, the files are no longer offered as not received.
    QCOMPARE(f.refresh(ReceiveFilter::NotReceived)->rows.size(), 0);
}

void TstReceiveOperations::failedReceiveStopsAtThatFile_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("operation");
    // Each row pairs a status and filter with the centre call they lead to: 06 under all uses
    // CP_GetCMSFile, and 09 under expired EB11 uses CP_GetExpiredCMSFile.
    QTest::newRow("receive") << QStringLiteral("EB14") << QStringLiteral("06") << 0 << QStringLiteral("CP_GetCMSFile")
                             << QStringLiteral("] 파일수신");
    QTest::newRow("expired receive") << QStringLiteral("EB11") << QStringLiteral("09") << 2
                                     << QStringLiteral("CP_GetExpiredCMSFile") << QStringLiteral("] 기간 만료된 파일수신");
}

void TstReceiveOperations::failedReceiveStopsAtThatFile()
{
    QFETCH(QString, type);
    QFETCH(QString, status);
    QFETCH(int, filter);
    QFETCH(QString, function);
    QFETCH(QString, operation);
    ReceiveFixture f;
    const QDate yesterday = f.today.addDays(-1);
    const QString first = named(type, yesterday), second = named(type, f.today);
    f.offer(first, yesterday, 1, status);
    f.offer(second, f.today, 1, status);
    // Error 12 on the first file ends the whole receive. The one dialog names only that file, and
    // the type's work folder stays empty.
    f.injectFailure(function, 12, QStringLiteral("수신할 파일이 없습니다."));
    QVERIFY(!f.receive.receiveFiles({{first, shown(yesterday)}, {second, shown(f.today)}},
                                    static_cast<ReceiveFilter>(filter)));
    QCOMPARE(f.prompt.texts(), QStringList{test::moduleError(u'[' + first + operation, 12,
                                                                          QStringLiteral("수신할 파일이 없습니다."))});
    QVERIFY(QDir(f.workFolder() + u'/' + type).entryList(QDir::Files).isEmpty());  // the second was never asked for
}

// The expired file is kept in the backup tree's folder for expired EB11 files, where the refresh that
// follows the receive does not touch it.
void TstReceiveOperations::expiredEb11EndsUnderItsExpiredName()
{
    ReceiveFixture f;
    const QDate date = f.today.addDays(-1);
    const QString name = named(QStringLiteral("EB11"), date);
    f.offer(name, date, 2, QStringLiteral("09"));
    QVERIFY(f.receive.receiveFiles({{name, shown(date)}}, ReceiveFilter::ExpiredEb11));
    f.refreshAsTheWindowDoes();

    // The working copy is gone and the EB11 work folder is empty, so the received file was moved
    // rather than copied.
    QVERIFY(!QFile::exists(f.working(name)));
    QVERIFY(QDir(f.workFolder() + QStringLiteral("/EB11")).entryList(QDir::Files).isEmpty());
    // Two records plus two lines give 4 × 120 bytes.
    QCOMPARE(QFileInfo(f.expiredCopy(date)).size(), 4 * 120);
    QCOMPARE(f.expiredCopy(date), f.session.BackupFolder + QStringLiteral("/demo/EB11/ExpiredEB11/ExpiredEB11")
                                      + date.toString(QStringLiteral("MMdd")));
    const QStringList workbooks = QDir(f.session.ExcelFolder + QStringLiteral("/excel")).entryList(QDir::Files);
    // Exactly one workbook is made, named from the kept ExpiredEB11 copy.
    QCOMPARE(workbooks.size(), 1);
    QVERIFY2(workbooks.first().startsWith(QStringLiteral("ExpiredEB11")), qPrintable(workbooks.first()));
    // The only prompt is the question whether to open the workbook; no error is shown.
    QCOMPARE(f.prompt.entries().size(), 1);
    QCOMPARE(f.prompt.entries().last().kind, test::ScriptedPrompt::Entry::Ask);  // the workbook's open question
    QVERIFY(f.busyTexts.contains(name + QStringLiteral(" 기간 만료된 파일수신 중입니다.\r\n잠시만 기다려 주십시오.")));
}

// Expired files of the same month and day from two years: the one kept first stays as it was, the new one
// is kept beside it under the next number, and its workbook is made from there.
void TstReceiveOperations::expiredEb11OfAnotherYearKeepsTheFirst()
{
    ReceiveFixture f;
    const QDate date = f.today.addDays(-1);
    const QString name = named(QStringLiteral("EB11"), date);
    // A file already kept under this month and day, as a receive in an earlier year would leave
    // it.
    const QString first = f.expiredCopy(date);
    QVERIFY(QDir().mkpath(QFileInfo(first).path()));
    QFile earlier(first);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("last year's file") == 16);
    earlier.close();
    f.offer(name, date, 2, QStringLiteral("09"));

    QVERIFY(f.receive.receiveFiles({{name, shown(date)}}, ReceiveFilter::ExpiredEb11));
    f.refreshAsTheWindowDoes();

    QVERIFY(!QFile::exists(f.working(name)));
    QFile kept(first);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("last year's file"));
    // The new file goes beside it with .1 appended and holds the full 4 × 120 bytes.
    QCOMPARE(QFileInfo(first + QStringLiteral(".1")).size(), 4 * 120);
    // Hidden files are counted too, and the folder still holds just these two, so keeping the file
    // leaves no temporary file behind.
    QCOMPARE(QDir(QFileInfo(first).path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QFileInfo(first).fileName(), QFileInfo(first).fileName() + QStringLiteral(".1")}));
    QCOMPARE(QDir(f.session.ExcelFolder + QStringLiteral("/excel")).entryList(QDir::Files).size(), 1);
    QCOMPARE(f.prompt.entries().size(), 1);
    QCOMPARE(f.prompt.entries().last().kind, test::ScriptedPrompt::Entry::Ask);  // the workbook's open question
}

// "다시 시도해주십시오" needs the file to try again with: it stays through the refresh, and the message says
// where it is.
void TstReceiveOperations::failedWorkbookIsReported()
{
    ReceiveFixture f;
    const QDate date = f.today.addDays(-2);
    const QString name = named(QStringLiteral("EB11"), date);
    f.offer(name, date, 1, QStringLiteral("09"));
    // A plain file at the Excel folder's path keeps the workbook from being written.
    QFile blocker(f.session.ExcelFolder);  // a file where the Excel folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // receiveFiles still returns true, because the receive succeeded and only the workbook failed.
    QVERIFY(f.receive.receiveFiles({{name, shown(date)}}, ReceiveFilter::ExpiredEb11));
    f.refreshAsTheWindowDoes();

    // The message gives the kept copy's path with native separators, so the user knows what to
    // retry from.
    QCOMPARE(f.prompt.texts(),
             QStringList{u'[' + name + QStringLiteral("] Excel화일 생성이 중단 또는 실패했습니다. 다시 시도해주십시오.\n")
                         + QStringLiteral("받은 파일은 ") + QDir::toNativeSeparators(f.expiredCopy(date))
                         + QStringLiteral(" 에 보관되어 있습니다.")});
    // One record plus two lines gives 3 × 120 bytes, so the kept copy is complete.
    QCOMPARE(QFileInfo(f.expiredCopy(date)).size(), 3 * 120);
    QVERIFY(!QFile::exists(f.working(name)));
}

// When the expired file cannot go to the backup tree it stays under its own EB11 name, which no sweep
// takes, and the user is told why and where it is.
void TstReceiveOperations::expiredFileThatCannotMoveStays()
{
    ReceiveFixture f;
    const QDate date = f.today.addDays(-3);
    const QString name = named(QStringLiteral("EB11"), date);
    f.offer(name, date, 1, QStringLiteral("09"));
    const QString folder = f.folders.expiredEb11Folder();
    // Only the parent is created, so the blocking file can take the expired folder's own path.
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);  // a file where the folder for expired files should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QVERIFY(f.receive.receiveFiles({{name, shown(date)}}, ReceiveFilter::ExpiredEb11));
    // The file stays at its working path, complete at 3 × 120 bytes, and its name still passes the
    // EB11 name check.
    QCOMPARE(QFileInfo(f.working(name)).size(), 3 * 120);
    QVERIFY(isCmsFileName(name, CmsFileType::EB11));
    QCOMPARE(f.prompt.texts().size(), 1);
    // The four lines say that the workbook failed, that the move failed, what the system's reason
    // was after the folder path and ": ", and where the file still is.
    const QStringList lines = f.prompt.texts().first().split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], u'[' + name + QStringLiteral("] Excel화일 생성이 중단 또는 실패했습니다. 다시 시도해주십시오."));
    QCOMPARE(lines[1], QStringLiteral("받은 파일을 ") + QDir::toNativeSeparators(folder) + QStringLiteral(" 폴더로 옮기지 못했습니다."));
    QVERIFY2(lines[2].startsWith(QDir::toNativeSeparators(folder) + QStringLiteral(": ")), qPrintable(lines[2]));
    QCOMPARE(lines[3], QStringLiteral("받은 파일은 ") + QDir::toNativeSeparators(f.working(name)) + QStringLiteral(" 에 그대로 있습니다."));
    // No workbook is made from a file that could not be kept.
    QVERIFY(QDir(f.session.ExcelFolder + QStringLiteral("/excel")).entryList(QDir::Files).isEmpty());
}

// Only an EB11 name is ever copied, renamed or deleted: a centre that calls another file expired gets the
// failure message, and that file stays as it was received.
void TstReceiveOperations::expiredFileOfAnotherNameIsLeftAlone()
{
    ReceiveFixture f;
    const QString name = named(QStringLiteral("EB14"), f.today);
    const QByteArray bytes = kftccentre::buildFile(name, f.today, f.session.OrgCode, 1);
    // The file goes straight into the centre's waiting list with status 09, so the centre reports
    // an EB14 file as expired.
    kftccentre::WaitingFile waiting;
    waiting.name = name;
    waiting.fileDate = f.today.toString(QStringLiteral("yyyyMMdd"));
    waiting.status = QStringLiteral("09");
    f.centre.centre().saveWaiting(waiting, &bytes);
    const QString stray = f.workFolder() + QStringLiteral("/EB11/") + name;  // a file of that name in the EB11 folder
    QVERIFY(QDir().mkpath(f.workFolder() + QStringLiteral("/EB11")));
    QFile file(stray);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // The receive still returns true. Only the one-line failure message appears, without the line
    // about where the file is kept that the EB11 cases add.
    QVERIFY(f.receive.receiveFiles({{name, shown(f.today)}}, ReceiveFilter::ExpiredEb11));
    QCOMPARE(f.prompt.texts(),
             QStringList{u'[' + name + QStringLiteral("] Excel화일 생성이 중단 또는 실패했습니다. 다시 시도해주십시오.")});
    // The received EB14 file keeps every byte under its own type folder.
    QCOMPARE(QFileInfo(f.working(name)).size(), bytes.size());
    // The empty file of the same name is still the only file in the EB11 work folder.
    QCOMPARE(QDir(f.workFolder() + QStringLiteral("/EB11")).entryList(QDir::Files), QStringList{name});
}

void TstReceiveOperations::reverseReceive_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("message");  // NAME stands for the file's name
    QTest::newRow("done") << false << QStringLiteral("[NAME] 역수신 파일 수신 완료");
    // Error 5 on the reverse call gives the module error built on the reverse receive text.
    QTest::newRow("failed") << true
                            << test::moduleError(QStringLiteral("[NAME] 역수신 파일 수신"), 5, QStringLiteral("센터 장애"));
}

void TstReceiveOperations::reverseReceive()
{
    QFETCH(bool, fails);
    QFETCH(QString, message);
    ReceiveFixture f;
    const QString name = named(QStringLiteral("EB14"), f.today);
    f.offer(name, f.today, 1, QStringLiteral("08"));
    if (fails)
        f.injectFailure(QStringLiteral("CP_GetReverseRecvFile"), 5, QStringLiteral("센터 장애"));
    // The outcome of reverseReceive shows only in its prompt and in whether the file arrives.
    f.receive.reverseReceive({name, shown(f.today)});
    // replace changes message in place before the comparison.
    QCOMPARE(f.prompt.texts(), QStringList{message.replace(QStringLiteral("NAME"), name)});
    QCOMPARE(QFile::exists(f.working(name)), !fails);
    // The file date is stored in yyyyMMdd form whether the call fails or not.
    QCOMPARE(f.state.FileDate, f.today.toString(QStringLiteral("yyyyMMdd")));
}

QTEST_GUILESS_MAIN(TstReceiveOperations)
#include "tst_receiveoperations.moc"
