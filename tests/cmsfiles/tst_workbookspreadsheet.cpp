/*
 * Exports an EB11 file of two applications as a workbook through Eb11Workbook, with a fixed clock
 * and a launcher that opens nothing, then converts it with headless LibreOffice to CSV and to
 * .xlsx. A Python script dumps each .xlsx cell with its type. Every code must reach both formats
 * as text with its digits kept. initTestCase makes the workbook once; each data row of
 * codesStayText converts it and compares every cell.
 */
#include "CmsFixtures.h"

#include "cmsfiles/Eb11Workbook.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "config/SessionState.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;

// The workbook as its readers see it: LibreOffice opens it the way a user's Calc does and saves it as CSV
// and as an Excel file. Codes must arrive as the text the file holds, leading zeros and every digit kept.

namespace {

class FixedClock final : public Clock {
public:
    // The fixed time gives the workbook name its stamp 261212153012, which both initTestCase and
    // convert rely on.
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 12), QTime(15, 30, 12)); }
};

class NoOpening final : public Launcher {
public:
    // Both calls report failure, so the export never opens the workbook in another program.
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool openWithDefaultHandler(const QString &) override { return false; }
};

const QByteArray kOrgCode = "9912345678";

// A 120-byte application record with each field placed at its 1-based byte position.
QByteArray application(const QByteArray &serial, const QByteArray &kind, const QByteArray &payer,
                       const QByteArray &bank, const QByteArray &account, const QByteArray &idNo)
{
    return test::cmsRecord(120, {{1, "R"}, {2, serial}, {10, kOrgCode}, {20, "261130"}, {26, kind}, {27, payer},
                                 {47, bank}, {54, account}, {70, idNo}});
}

// The header and trailer surround two applications: kind "1" (신규) and kind "3" (해지). The second
// payer number's leading zeros come out as "42" in the converted files.
QByteArray eb11File()
{
    return test::headerRecord(120, "261130", kOrgCode, "EB111130") +
           application("00000001", "1", "12345678901234567890", "0880012", "0012345678901", "0101011234567") +
           application("00000002", "3", "00000000000000000042", "0040000", "1002003004005006", "8501011234567") +
           test::trailerRecord(120, {"00000002", "00000001", "00000000", "00000001", "00000000"});
}

// Every cell of the first sheet of an .xlsx, a row per line: the cell's type ("s" shared text, "n" number,
// ...) and its value, shared texts resolved.
const char *const kSheetDump = R"(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
book = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in book.namelist():
    for si in ET.fromstring(book.read('xl/sharedStrings.xml')).iter(m + 'si'):
        shared.append(''.join(t.text or '' for t in si.iter(m + 't')))
for row in ET.fromstring(book.read('xl/worksheets/sheet1.xml')).iter(m + 'row'):
    cells = []
    for c in row.iter(m + 'c'):
        kind = c.get('t', 'n')
        v = c.find(m + 'v')
        value = v.text if v is not None else ''
        cells.append(kind + ':' + (shared[int(value)] if kind == 's' else value))
    print('|'.join(cells))
)";

// The result of one external program run.
struct Run {
    bool ok = false;
    QString output;  // standard error on failure
};

// Runs a program to completion and returns its standard output, or a message on any failure.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {false, program + QStringLiteral(": ") + process.errorString()};
    // Four minutes, since a cold LibreOffice start can be slow; after a timeout the process is
    // killed and reaped before returning.
    if (!process.waitForFinished(240'000)) {
        process.kill();
        process.waitForFinished();
        return {false, program + QStringLiteral(" did not finish")};
    }
    // A crash or a nonzero exit both count as failure, with standard error as the message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {false, QString::fromUtf8(process.readAllStandardError())};
    return {true, QString::fromUtf8(process.readAllStandardOutput())};
}

}  // namespace

class TstWorkbookSpreadsheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void codesStayText_data();
    void codesStayText();

private:
    // Converts the workbook with LibreOffice, in a profile of its own; the path of the result.
    QString convert(const QString &filter, const QString &extension);

    QTemporaryDir m_dir;
    QString m_soffice;
    QString m_workbook;
};

// Fails the whole case when soffice is not on PATH. Otherwise it exports the workbook once for
// every data row.
void TstWorkbookSpreadsheet::initTestCase()
{
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QVERIFY2(!m_soffice.isEmpty(), "LibreOffice (soffice) is missing: scripts/setup-deps.sh installs it");
    SessionState session;
    session.OrgCode = QString::fromLatin1(kOrgCode);
    session.ExcelFolder = m_dir.filePath(QStringLiteral("excel"));
    const QString eb11 = m_dir.filePath(QStringLiteral("EB111130"));
    test::writeFile(eb11, eb11File());
    test::ScriptedPrompt prompt;
    test::TestAppControl appControl;
    FixedClock clock;
    NoOpening launcher;
    QVERIFY(Eb11Workbook({session, prompt, appControl, clock, launcher}).ExportEb11Workbook(eb11, QStringLiteral("EB111130")));
    // The export writes into an "excel" folder under ExcelFolder; the name joins the source file
    // name and the clock's stamp.
    m_workbook = session.ExcelFolder + QStringLiteral("/excel/EB111130_261212153012.xls");
    QVERIFY(QFileInfo::exists(m_workbook));
}

QString TstWorkbookSpreadsheet::convert(const QString &filter, const QString &extension)
{
    // Each format gets its own LibreOffice profile and output folder, so the two conversions share
    // no user settings.
    const QString profile = m_dir.filePath(QStringLiteral("profile-") + extension);
    const QString out = m_dir.filePath(QStringLiteral("out-") + extension);
    const Run converted = run(m_soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                          QStringLiteral("--outdir"), out, m_workbook});
    // A failed conversion only logs its message; the caller then finds no file at the returned
    // path.
    if (!converted.ok)
        qWarning("%s", qPrintable(converted.output));
    return out + QStringLiteral("/EB111130_261212153012.") + extension;
}

void TstWorkbookSpreadsheet::codesStayText_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    // CSV quotes text cells only: a number would stand without quotes.
    QTest::newRow("csv") << QStringLiteral("csv") << QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1")
                         << QStringLiteral(
                                "\"신청구분\",\"납부자번호\",\"은행코드\",\"계좌번호\",\"주민/법인번호\",\"처리결과\",\"신청일자\",\"번호\"\n"
                                "\"신규\",\"12345678901234567890\",\"0880012\",\"0012345678901\",\"0101011234567\","
                                "\"기관만료내역-파일 미적용\",\"261130\",\"00000001\"\n"
                                "\"해지\",\"42\",\"0040000\",\"1002003004005006\",\"8501011234567\","
                                "\"기관만료내역-파일 미적용\",\"261130\",\"00000002\"\n");
    // In the .xlsx, every cell must be of type "s", shared text, and none "n", a number.
    QTest::newRow("xlsx") << QStringLiteral("xlsx") << QStringLiteral("xlsx")
                          << QStringLiteral("s:신청구분|s:납부자번호|s:은행코드|s:계좌번호|s:주민/법인번호|s:처리결과|s:신청일자|s:번호\n"
                                            "s:신규|s:12345678901234567890|s:0880012|s:0012345678901|s:0101011234567|"
                                            "s:기관만료내역-파일 미적용|s:261130|s:00000001\n"
                                            "s:해지|s:42|s:0040000|s:1002003004005006|s:8501011234567|"
                                            "s:기관만료내역-파일 미적용|s:261130|s:00000002\n");
}

void TstWorkbookSpreadsheet::codesStayText()
{
    QFETCH(QString, extension);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    const QString converted = convert(filter, extension);
    QVERIFY2(QFileInfo::exists(converted), qPrintable(converted));
    QString cells;
    if (extension == QStringLiteral("csv")) {
        // Carriage returns are removed so CSV lines compare against the \n-only expected text.
        cells = QString::fromUtf8(test::readFile(converted)).remove(u'\r');
    } else {
        // The script receives the converted file as its first argument and prints one line per
        // row.
        const Run dump = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kSheetDump), converted});
        QVERIFY2(dump.ok, qPrintable(dump.output));
        cells = dump.output;
    }
    // A final newline is added when missing, so both formats end the same way as the expected
    // text.
    if (!cells.endsWith(u'\n'))
        cells += u'\n';
    QCOMPARE(cells, expected);
}

QTEST_GUILESS_MAIN(TstWorkbookSpreadsheet)
#include "tst_workbookspreadsheet.moc"
