/*
 * Checks that Eb11Workbook turns an EB11 record file into an HTML-table .xls workbook under the
 * session's Excel folder. A fixed clock, a recording launcher and a scripted prompt make the
 * workbook's name and every dialogue exact. Each test builds fixed-width records with the helpers
 * below and passes them through exportFile, which writes them into a temporary tree and runs
 * ExportEb11Workbook. The test then compares the workbook bytes, the prompt texts in order, the
 * progress texts and the launcher's opened paths. init rebuilds the tree and the session before
 * every test; only the parent of the Excel folder exists, so the export must create the folders it
 * writes into.
 */
#include "CmsFixtures.h"

#include "cmsfiles/Eb11Workbook.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "config/SessionState.h"
#include "support/ScriptedPrompt.h"
#include "support/SmallDisk.h"
#include "support/TestAppControl.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;
using test::cmsRecord;

namespace {

// Returns one fixed moment, so the timestamp in the workbook's file name is the same on every run;
// workbookPath hard-codes that suffix.
class FixedClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 12), QTime(15, 30, 12)); }
};

// Stores the paths it is asked to open instead of opening them; handled decides whether the
// desktop seems to have a program for the file.
class RecordingLauncher final : public Launcher {
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool openWithDefaultHandler(const QString &path) override
    {
        opened << path;
        return handled;
    }
    QStringList opened;
    bool handled = true;  // false: the desktop has no program for the file
};

// Used by default in headers, data records and the session, so the organisation checks pass unless
// a test changes exactly one of them.
const QByteArray kOrgCode = "9912345678";

// The defaults match kOrgCode and the name exportFile passes, so each stop test breaks a single
// field.
QByteArray header(const QByteArray &orgCode = kOrgCode, const QByteArray &fileName = "EB110206")
{
    return test::headerRecord(120, "110206", orgCode, fileName);
}

// Builds a 120-byte data record from 1-based start columns: 'R' at 1, serial 2, organisation 10,
// date 20, kind 26, payer 27, bank 47, account 54, id 70. cellsOfUnusualFields overwrites fields
// at these same starts.
QByteArray dataRecord(const QByteArray &serial, const QByteArray &kind, const QByteArray &payer, const QByteArray &bank,
                      const QByteArray &account, const QByteArray &idNo, const QByteArray &orgCode = kOrgCode)
{
    return cmsRecord(120, {{1, "R"}, {2, serial}, {10, orgCode}, {20, "261130"}, {26, kind}, {27, payer}, {47, bank},
                           {54, account}, {70, idNo}});
}

QByteArray trailer()
{
    return test::trailerRecord(120, {"00000003", "00000001", "00000000", "00000002", "00000000"});
}

// Three applications: new, cancellation, and one of an unknown kind whose payer number is no number
// (both repeat the previous record's values); Korean text, an apostrophe and NUL padding in the fields.
QByteArray threeApplications()
{
    return header() +
           dataRecord("00000001", "1", "00000000000000012345", "0 4    ", "12345678901234", "8501011234567") +
           dataRecord("00000002", "3", "00000000000000000002", "0880000", "'110123456789",
                      QByteArray("900215\0\0\0\0\0\0\0\0\0\0", 16)) +
           dataRecord("00000003", "9", "12AB", "       ", test::cp949(QStringLiteral("국민")) + "5678", "1234567890") +
           trailer();
}

// Built with whatever numbers a test expects, including a done of -1 when the header is rejected
// before any record counts.
QString completion(int records, int done)
{
    return QStringLiteral("총 %1건 중 %2건의 엑셀화일 생성을 완료했습니다.\n엑셀화일을 열어보시겠습니까?\n").arg(records).arg(done);
}

}  // namespace

class TstEb11Workbook : public QObject {
    Q_OBJECT
private slots:
    void init();
    void smallFileGivesExactWorkbook();
    void cellsOfUnusualFields_data();
    void cellsOfUnusualFields();
    void filesLongerThanOneReadBlock();
    void stopReasons_data();
    void stopReasons();
    void yesOpensTheWorkbook_data();
    void yesOpensTheWorkbook();
    void sameNameInTheSameSecondReplaces();
    void nothingWrittenWithoutFolderOrInput();
    void progressOfLargeFiles();
    void fullDiskLeavesNoWorkbook();

private:
    // Writes the bytes under ExpiredEB11 and exports them, collecting progress texts in
    // m_progress; the name doubles as the file name the header must match.
    bool exportFile(const QByteArray &bytes, const QString &name = QStringLiteral("EB110206"));
    // The workbook goes into an excel folder inside ExcelFolder and is named after the input and
    // the fixed clock.
    QString workbookPath() const { return m_session.ExcelFolder + QStringLiteral("/excel/EB110206_261212153012.xls"); }

    // Replaced in init, so each test starts with an empty temporary tree and the previous one is
    // removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    SessionState m_session;
    test::ScriptedPrompt m_prompt;
    test::TestAppControl m_appControl;
    FixedClock m_clock;
    RecordingLauncher m_launcher;
    QStringList m_progress;
};

void TstEb11Workbook::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_session = SessionState();
    m_session.OrgCode = QString::fromLatin1(kOrgCode);
    // This folder does not exist yet; only its parent is made on the next line, so each export has
    // to create it.
    m_session.ExcelFolder = m_dir->path() + QStringLiteral("/orusystem/excel");
    QDir().mkpath(m_dir->path() + QStringLiteral("/orusystem"));
    m_prompt.clear();
    m_launcher.opened.clear();
    // Reset here because yesOpensTheWorkbook sets it to false for one data row.
    m_launcher.handled = true;
    m_progress.clear();
}

bool TstEb11Workbook::exportFile(const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir->path() + QStringLiteral("/ExpiredEB11/") + name;
    test::writeFile(path, bytes);
    Eb11Workbook workbook({m_session, m_prompt, m_appControl, m_clock, m_launcher},
                          [this](const QString &text) { m_progress << text; });
    return workbook.ExportEb11Workbook(path, name);
}

void TstEb11Workbook::smallFileGivesExactWorkbook()
{
    // No answer is queued, and the test expects the launcher not to be used after the question.
    QVERIFY(exportFile(threeApplications()));
    // Byte-for-byte against a stored fixture, so any change to markup, spacing or cell formatting
    // shows up here.
    QCOMPARE(test::readFile(workbookPath()), test::readFile(QStringLiteral(NORVA_SOURCE_DIR "/tests/fixtures/EB110206-workbook.xls")));
    QCOMPARE(m_prompt.texts(), QStringList{completion(3, 3)});
    QCOMPARE(m_prompt.entries().first().kind, test::ScriptedPrompt::Entry::Ask);
    QVERIFY(m_launcher.opened.isEmpty());
}

void TstEb11Workbook::cellsOfUnusualFields_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("cell");
    const QByteArray kookmin = test::cp949(QStringLiteral("국민"));
    // The 16-byte account keeps "12345" padded to only 12: the four CR and LF bytes are dropped,
    // not turned into blanks, so the cell gets shorter.
    QTest::newRow("line breaks in the account") << 54 << QByteArray("12\r\n34\n5\r").leftJustified(16) << 3 << QByteArray("12345").leftJustified(12);
    // Both the CR and the apostrophe after it are dropped: 16 bytes minus two leaves "12" padded
    // to 14.
    QTest::newRow("apostrophe after a line break") << 54 << QByteArray("\r'12").leftJustified(16) << 3 << QByteArray("12").leftJustified(14);
    // NULs in the account become blanks, and the cell keeps the field's width.
    QTest::newRow("account of NULs") << 54 << QByteArray(16, '\0') << 3 << QByteArray(16, ' ');
    // The serial column keeps its line breaks, unlike the account column.
    QTest::newRow("line break in a centred field") << 2 << QByteArray("12\r\n5678") << 7 << QByteArray("12\r\n5678");
    QTest::newRow("apostrophe first in the serial") << 2 << QByteArray("'1234567") << 7 << QByteArray("1234567");
    QTest::newRow("only an apostrophe") << 2 << QByteArray("'       ") << 7 << QByteArray("       ");
    // Writing "0\0 4" over "0040000" gives "0\0 4000"; the NUL and the blank both show as zeros,
    // giving "0004000".
    QTest::newRow("bank code with NULs") << 47 << QByteArray("0\0 4", 4) << 2 << QByteArray("0004000");
    QTest::newRow("Korean in the id") << 70 << (kookmin + "12").leftJustified(16) << 4 << kookmin + "12          ";
    // The field holds 16 bytes, so only the lead byte of the two-byte word falls inside it and
    // shows as '?'; its second byte lands in the id's first column.
    QTest::newRow("Korean cut at the field's end") << 54 << QByteArray("123456789012345") + kookmin << 3 << QByteArray("123456789012345?");
    QTest::newRow("byte no code page has") << 70 << QByteArray("\xff" "12").leftJustified(16) << 4 << QByteArray("?12             ");
    QTest::newRow("Korean in the date") << 20 << kookmin + "11" << 6 << kookmin + "11";
    // Payer cells are numbers: a non-negative value gets a leading blank and a negative one gets
    // its sign.
    QTest::newRow("payer with a plus") << 27 << QByteArray("+77                 ") << 1 << QByteArray(" 77");
    // "-5.9" shows as "-5": the fraction is cut off, not rounded.
    QTest::newRow("negative payer") << 27 << QByteArray("  -5.9              ") << 1 << QByteArray("-5");
    QTest::newRow("payer of 20 digits") << 27 << QByteArray("12345678901234567890") << 1 << QByteArray(" 12345678901234567890");
    // Leading zeros are dropped and all sixteen remaining digits are kept.
    QTest::newRow("payer of 16 digits after zeros") << 27 << QByteArray("00001002003004005006") << 1 << QByteArray(" 1002003004005006");
    QTest::newRow("payer of zeros") << 27 << QByteArray(20, '0') << 1 << QByteArray(" 0");
    // With a fraction, the value is written in exponent form rounded to 15 significant digits:
    // 1234567890123456.5 becomes 1.23456789012346E+15.
    QTest::newRow("payer of 16 digits and a fraction") << 27 << QByteArray("1234567890123456.5  ") << 1 << QByteArray(" 1.23456789012346E+15");
    QTest::newRow("payer between wide blanks") << 27 << QByteArray("\xa1\xa1" "123\xa1\xa1             ") << 1 << QByteArray(" 123");
    QTest::newRow("payer with NULs") << 27 << QByteArray("\0\0" "42", 4).leftJustified(20) << 1 << QByteArray(" 42");
    // A payer of blanks still gives the single leading blank.
    QTest::newRow("payer of blanks") << 27 << QByteArray(20, ' ') << 1 << QByteArray(" ");
    // A kind byte that is the lead byte of a Korean character gives a blank kind cell in column 0.
    QTest::newRow("kind byte of Korean") << 26 << kookmin.left(1) << 0 << QByteArray(" ");
}

// One data record whose field at `start` is replaced: the cell of `column` in its row.
void TstEb11Workbook::cellsOfUnusualFields()
{
    QFETCH(int, start);
    QFETCH(QByteArray, field);
    QFETCH(int, column);
    QFETCH(QByteArray, cell);
    QByteArray record = dataRecord("00000001", "1", "00000000000000012345", "0040000", "12345678901234", "8501011234567");
    // Replacing as many bytes as the field has keeps later fields at their starts; left(120) trims
    // anything that would run past the record's end.
    record.replace(start - 1, field.size(), field);
    QVERIFY(exportFile(header() + record.left(120) + trailer()));
    const QByteArray workbook = test::readFile(workbookPath());
    // The second <TR> is the single data record's row; the first row is the heading.
    const qsizetype row = workbook.indexOf("<TR>", workbook.indexOf("<TR>") + 1);
    QVERIFY(row > 0);
    const QList<QByteArray> cells = workbook.mid(row, workbook.indexOf("</TR>", row) - row).split('<');
    // "", "TR>", then "TD  class=…>text" and "/TD>" for each cell
    const QByteArray &tagged = cells.at(2 + 2 * column);
    QCOMPARE(tagged.mid(tagged.indexOf('>') + 1), cell);
}

void TstEb11Workbook::filesLongerThanOneReadBlock()
{
    // 20011 records, enough to need more than one read of the input.
    constexpr int kRecords = 20011;
    QByteArray bytes = header();
    for (int i = 1; i <= kRecords; ++i)
        bytes += dataRecord(QByteArray::number(i).rightJustified(8, '0'), "1", QByteArray::number(i), "0040000", "1", "1");
    QVERIFY(exportFile(bytes + trailer()));
    const QByteArray workbook = test::readFile(workbookPath());
    // One row per record plus the heading row.
    QCOMPARE(workbook.count("<TR>"), kRecords + 1);
    // The payer of the last record, written with a leading blank.
    QVERIFY(workbook.contains("<TD  class=xl25   > 20011</TD>"));
    // The serial is the last cell, and the last record's row ends right before the table closes.
    QVERIFY(workbook.contains("<TD  class=xl25   >00020011</TD></TR>\r\n</TABLE>"));
    QCOMPARE(m_prompt.texts(), QStringList{completion(kRecords, kRecords)});
}

void TstEb11Workbook::stopReasons_data()
{
    QTest::addColumn<QString>("orgCode");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("tableRows");
    const QString otherOrg = QStringLiteral("이용기관코드가 다른파일입니다.(처리불가능)");
    // Everything after the 120-byte header: the three data records and the trailer.
    const QByteArray body = threeApplications().mid(120);
    QTest::newRow("header of another organisation")
        << QString::fromLatin1(kOrgCode) << header("9900000001") + body << otherOrg << -1 << 0;
    QTest::newRow("header naming another file")
        << QString::fromLatin1(kOrgCode) << header(kOrgCode, "EB110207") + body
        << QStringLiteral("파일명과 파일일자가 맞지 않습니다.(처리불가능)") << -1 << 0;
    // An empty organisation code in the session gets the same message as a mismatched one.
    QTest::newRow("branch login without organisation code") << QString() << threeApplications() << otherOrg << -1 << 0;
    QTest::newRow("data record of another organisation")
        << QString::fromLatin1(kOrgCode)
        << header() + dataRecord("00000001", "1", "1", "0040000", "1", "1", "9900000001") + body.mid(120) << otherOrg << 0 << 1;
    QTest::newRow("record of unknown type")
        << QString::fromLatin1(kOrgCode) << threeApplications().replace(240, 1, "X")
        << QStringLiteral("잘못된 승인의뢰(EB11)파일 입니다.(처리불가능)") << 1 << 2;
}

void TstEb11Workbook::stopReasons()
{
    QFETCH(QString, orgCode);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(int, done);
    QFETCH(int, tableRows);
    m_session.OrgCode = orgCode;
    // The export still returns true when it stops, and a workbook is left on disk.
    QVERIFY(exportFile(bytes));
    QCOMPARE(m_prompt.texts(), (QStringList{reason, completion(3, done)}));
    // The reason is shown as information before the completion question.
    QCOMPARE(m_prompt.entries().first().kind, test::ScriptedPrompt::Entry::Inform);
    const QByteArray workbook = test::readFile(workbookPath());
    QCOMPARE(workbook.count("<TR>"), tableRows);
    // Even a stopped export closes the table and the document.
    QVERIFY(workbook.endsWith("</TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
}

void TstEb11Workbook::yesOpensTheWorkbook_data()
{
    QTest::addColumn<bool>("handled");
    QTest::newRow("a program opens it") << true;
    QTest::newRow("no program for .xls") << false;
}

void TstEb11Workbook::yesOpensTheWorkbook()
{
    QFETCH(bool, handled);
    m_launcher.handled = handled;
    // Answer yes to the completion question.
    m_prompt.queueAnswers({true});
    QVERIFY(exportFile(threeApplications()));
    QCOMPARE(m_launcher.opened, QStringList{workbookPath()});
    QStringList texts{completion(3, 3)};
    // Without a program for the file, the user is told the workbook's full path.
    if (!handled)
        texts << QStringLiteral("엑셀화일을 열 수 있는 프로그램이 없습니다.\n엑셀화일은 아래 위치에 저장되어 있습니다.\n") +
                     m_dir->path() + QStringLiteral("/orusystem/excel/excel/EB110206_261212153012.xls") +
                     QStringLiteral("\n\nExcel 등 엑셀화일(.xls)을 여는 프로그램을 설치한 뒤 이 파일을 열어 주십시오.");
    QCOMPARE(m_prompt.texts(), texts);
}

void TstEb11Workbook::sameNameInTheSameSecondReplaces()
{
    // Places a larger file at exactly the name the fixed clock will produce.
    QDir().mkpath(m_session.ExcelFolder + QStringLiteral("/excel"));
    test::writeFile(workbookPath(), QByteArray(100000, 'x'));
    QVERIFY(exportFile(threeApplications()));
    // The new workbook replaces the old one completely; the 100000-byte file is not kept, renamed
    // or partly overwritten.
    QCOMPARE(test::readFile(workbookPath()), test::readFile(QStringLiteral(NORVA_SOURCE_DIR "/tests/fixtures/EB110206-workbook.xls")));
}

void TstEb11Workbook::nothingWrittenWithoutFolderOrInput()
{
    // The parent of the Excel folder is missing: the folders cannot be made.
    const QString configured = m_session.ExcelFolder;
    // Export fails and makes none of the missing folders.
    m_session.ExcelFolder = m_dir->path() + QStringLiteral("/missing/excel");
    QVERIFY(!exportFile(threeApplications()));
    QVERIFY(!QFileInfo::exists(m_session.ExcelFolder));

    // The EB11 file cannot be read.
    m_session.ExcelFolder = configured;
    // No progress callback is given here.
    Eb11Workbook workbook({m_session, m_prompt, m_appControl, m_clock, m_launcher});
    // Nothing was written at this path, so reading it fails; the export returns false, writes no
    // workbook and shows no prompt.
    QVERIFY(!workbook.ExportEb11Workbook(m_dir->path() + QStringLiteral("/EB110206"), QStringLiteral("EB110206")));
    QVERIFY(!QFileInfo::exists(workbookPath()));
    QVERIFY(m_prompt.entries().isEmpty());
}

void TstEb11Workbook::progressOfLargeFiles()
{
    QByteArray bytes = header();
    for (int i = 0; i < 2500; ++i)
        bytes += dataRecord(QByteArray::number(i + 1).rightJustified(8, '0'), "1", "1", "0040000", "1", "1");
    QVERIFY(exportFile(bytes + trailer()));
    // For 2500 records, the opening message is followed by progress only at record 998 and record
    // 1998.
    QCOMPARE(m_progress, (QStringList{QStringLiteral("Excel 화일을 생성하고 있습니다."),
                                      QStringLiteral("정보를 엑셀 변환중 입니다. (2500,998)"),
                                      QStringLiteral("정보를 엑셀 변환중 입니다. (2500,1998)")}));
    QCOMPARE(m_prompt.texts(), QStringList{completion(2500, 2500)});
}

// The workbook's disk fills half way: no workbook shows under its name (a user would take a cut one for
// the whole), nothing of it is left, and no question is asked.
void TstEb11Workbook::fullDiskLeavesNoWorkbook()
{
    const QString folder = m_session.ExcelFolder + QStringLiteral("/excel");
    QVERIFY(QDir().mkpath(folder));
    // Mounts a small file system over the folder; without rights to mount, the test is skipped.
    test::SmallDisk disk(folder, 256);
    if (!disk.isMounted())
        QSKIP("needs root to mount a small tmpfs");
    QVERIFY(disk.fill(64 * 1024));
    QByteArray bytes = header();
    for (int i = 0; i < 2500; ++i)
        bytes += dataRecord(QByteArray::number(i + 1).rightJustified(8, '0'), "1", "1", "0040000", "1", "1");
    QVERIFY(!exportFile(bytes + trailer()));
    // Only the filler is left: no partial workbook and no hidden temporary file.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".filler")});
    QVERIFY(m_prompt.entries().isEmpty());
}

QTEST_GUILESS_MAIN(TstEb11Workbook)
#include "tst_eb11workbook.moc"
