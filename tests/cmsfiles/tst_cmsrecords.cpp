/*
 * Tests the CMS file helpers: header date, trailer totals, byte-position fields, file size, name
 * checks, account folders and display formats. Each data-driven slot writes its row's bytes
 * through write into one temporary directory, calls the function under test and compares the
 * result. A ScriptedPrompt stands in for the user dialog and records every message shown, so a
 * test checks both the returned value and what the user would have been told. The reading
 * functions return an empty string when they fail.
 */
#include "CmsFixtures.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/DisplayFormat.h"
#include "cmsfiles/RecordReader.h"
#include "config/SessionState.h"
#include "support/ScriptedPrompt.h"
#include "support/SpecialFiles.h"

#include <QDir>

#include <QTemporaryDir>
#include <QTest>

using namespace norva;
using test::cmsRecord;
using test::cp949;

namespace {

// Every row of headerDate that expects an empty date also expects exactly this one message,
// whatever the cause: a bad digit, an empty file, a cut header or a name without EB.
const QString kNotCmsFile = QStringLiteral("처리할 수 없는 형식의 파일입니다.");

// Five eight-character trailer totals for 120-byte files; the "120 bytes" row of trailerTotals
// expects them back joined by commas.
QList<QByteArray> totals120() { return {"00000012", "00000010", "00000001", "00000001", "00000000"}; }

}  // namespace

// All slots share m_dir, and write gives each data row its own subfolder of it.
class TstCmsRecords : public QObject {
    Q_OBJECT
private slots:
    void headerDate_data();
    void headerDate();
    void emptyPathReadsNothing();
    void unreadableFileIsNamed_data();
    void unreadableFileIsNamed();
    void trailerTotals_data();
    void trailerTotals();
    void byteMid_data();
    void byteMid();
    void fileSize();
    void cmsFileNames_data();
    void cmsFileNames();
    void foldersOfTheAccount();
    void displayFormats_data();
    void displayFormats();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

// Example: row "day rolls over" with name EB120609 writes to <dir>/day_rolls_over/EB120609, so
// rows that reuse a file name never read each other's files.
QString TstCmsRecords::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.path() + u'/' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') +
                         u'/' + name;
    test::writeFile(path, bytes);
    return path;
}

void TstCmsRecords::headerDate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("date");
    const QString eb12 = QStringLiteral("EB120609");
    // Builds a file of 120-byte records whose header carries the given six characters as its
    // yymmdd date.
    auto file = [](const QByteArray &yymmdd) { return test::cmsFile(120, yymmdd, 1, totals120()); };
    QTest::newRow("2011") << eb12 << file("110609") << QStringLiteral("20110609");
    QTest::newRow("1999") << eb12 << file("991231") << QStringLiteral("19991231");
    // The two-digit year turns at 30: 30 to 99 become 19xx and 00 to 29 become 20xx, as this row
    // and the next show.
    QTest::newRow("30 is 1930") << eb12 << file("300101") << QStringLiteral("19300101");
    QTest::newRow("29 is 2029") << eb12 << file("291231") << QStringLiteral("20291231");
    // An impossible date is carried forward, not refused: 2011-02-31 is three days past 28
    // February, giving 20110303, and month 13 of 2011 becomes January 2012.
    QTest::newRow("day rolls over") << eb12 << file("110231") << QStringLiteral("20110303");
    QTest::newRow("month rolls over") << eb12 << file("111301") << QStringLiteral("20120101");
    QTest::newRow("150-byte file") << QStringLiteral("EB220609") << test::cmsFile(150, "261205", 1, {})
                                   << QStringLiteral("20261205");
    // Four Korean syllables take eight CP949 bytes from byte 2, and the date is still found at
    // byte 28, so the header is read by byte positions, not by characters.
    QTest::newRow("Korean before the date")
        << eb12 << cmsRecord(120, {{1, "H"}, {2, cp949(QStringLiteral("한글기관"))}, {28, "261210"}})
        << QStringLiteral("20261210");
    QTest::newRow("letter in the date") << eb12 << file("11O609") << QString();
    QTest::newRow("blank in the date") << eb12 << file("11 609") << QString();
    QTest::newRow("NUL in the date") << eb12 << file(QByteArray("1106\0\0", 6)) << QString();
    QTest::newRow("empty file") << eb12 << QByteArray() << QString();
    // Thirty bytes end inside the date that starts at byte 28, so the header counts as unreadable.
    QTest::newRow("truncated header") << eb12 << file("110609").left(30) << QString();
    QTest::newRow("name without EB") << QStringLiteral("XB120609") << file("110609") << QString();
}

void TstCmsRecords::headerDate()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, date);
    test::ScriptedPrompt prompt;
    QCOMPARE(ReadHeaderDate(write(name, bytes), prompt), date);
    // A successful read must leave the prompt silent.
    QCOMPARE(prompt.texts(), date.isEmpty() ? QStringList{kNotCmsFile} : QStringList());
}

// An empty path is not a file to name: both readers return empty without showing anything, unlike
// a missing file.
void TstCmsRecords::emptyPathReadsNothing()
{
    test::ScriptedPrompt prompt;
    QCOMPARE(ReadHeaderDate(QString(), prompt), QString());
    QCOMPARE(ReadTrailerTotals(QString()), QString());
    QVERIFY(prompt.entries().isEmpty());
}

void TstCmsRecords::unreadableFileIsNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");  // the system's, after what to check
    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("No such file or directory");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("이름 있는 파이프(FIFO)이므로 읽지 않습니다");
    QTest::newRow("link to a FIFO") << QStringLiteral("link") << QStringLiteral("이름 있는 파이프(FIFO)이므로 읽지 않습니다");
}

// A FIFO under a CMS file's name is read as nothing, at once: opening it for reading would wait forever.
void TstCmsRecords::unreadableFileIsNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    test::ScriptedPrompt prompt;
    const QString folder = m_dir.path() + u'/' + kind;
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/EB120609");
    // The "missing" row makes nothing; the "link" row makes the FIFO beside the CMS name and links
    // the name to it, so the symlink is followed to the FIFO.
    if (kind != QStringLiteral("missing") && !test::makeFifo(kind == QStringLiteral("fifo") ? path : folder + QStringLiteral("/fifo")))
        QSKIP("no FIFOs on this system");
    if (kind == QStringLiteral("link"))
        QVERIFY(QFile::link(folder + QStringLiteral("/fifo"), path));
    QCOMPARE(ReadHeaderDate(path, prompt), QString());
    QCOMPARE(ReadTrailerTotals(path), QString());
    QCOMPARE(GetFileSize(path), -1);
    // The message names only the file, in brackets, followed by the check to make and then the
    // row's reason.
    QCOMPARE(prompt.texts(), QStringList{QStringLiteral("[EB120609] 파일을 읽을 수 없습니다.\n작업폴더에 파일이 그대로 있는지, "
                                                        "다른 프로그램이 쓰고 있지 않은지 확인한 뒤 다시 시도해 주십시오.\n") +
                                         reason});
}

void TstCmsRecords::trailerTotals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("totals");
    // Totals of a 150-byte trailer have widths 8, 8, 13, 8 and 13, joined by commas in the result.
    const QList<QByteArray> debit{"00000010", "00000007", "0000001234567", "00000002", "0000000050000"};
    const QByteArray eb21 = test::cmsFile(150, "261215", 8, debit);
    const QString debitTotals = QStringLiteral("00000010,00000007,0000001234567,00000002,0000000050000");
    // A header, 8 data records and a trailer make 10 records of 1500 bytes, and the totals come
    // from the last one.
    QTest::newRow("150 bytes, 10 records") << QStringLiteral("EB210609") << eb21 << debitTotals;
    // A trailing CRLF adds only two bytes, too few to move the trailer to another record.
    QTest::newRow("150 bytes, line break at the end") << QStringLiteral("EB220609") << eb21 + "\r\n" << debitTotals;
    // 10.5 records round to 10 (halves to even); 9.5 records round to 10 as well.
    QTest::newRow("half a record more") << QStringLiteral("EB210609") << eb21 + QByteArray(75, 'x') << debitTotals;
    // Seven data records give 1350 bytes, plus 75 bytes, which is 9.5 records rounded to 10. The
    // tenth record has only 75 real bytes, and each total comes back as blanks of its field's
    // width.
    QTest::newRow("half a record less") << QStringLiteral("EB210609")
                                        << test::cmsFile(150, "261215", 7, debit) + debit.first().leftJustified(75, ' ')
                                        << QStringLiteral("        ,        ,             ,        ,             ");
    // A one-byte line break after the trailer is ignored, as CRLF is for 150-byte files.
    QTest::newRow("120 bytes") << QStringLiteral("EB130609") << test::cmsFile(120, "261211", 2, totals120()) + "\n"
                               << QStringLiteral("00000012,00000010,00000001,00000001,00000000");
    // Korean text before byte 28 does not move the totals, and NUL bytes come back as blanks, as
    // in the byteMid rows.
    QTest::newRow("Korean before the totals and NUL padding")
        << QStringLiteral("EB140609")
        << cmsRecord(120, {{1, "T"}, {2, cp949(QStringLiteral("합계레코드"))}, {28, "00000003"}, {36, QByteArray(8, '\0')}})
        << QStringLiteral("00000003,        ,        ,        ,        ");
    // 59 bytes are less than half of a 120-byte record and round to no record at all.
    QTest::newRow("shorter than half a record") << QStringLiteral("EB120609") << QByteArray(59, '0') << QString();
    QTest::newRow("empty file") << QStringLiteral("EB120609") << QByteArray() << QString();
    // Type 15 has no record length (see recordLength("15")), so even a well-formed file gives
    // nothing.
    QTest::newRow("EB15 is not read") << QStringLiteral("EB150609") << test::cmsFile(120, "261201", 1, totals120())
                                      << QString();
}

void TstCmsRecords::trailerTotals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, totals);
    QCOMPARE(ReadTrailerTotals(write(name, bytes)), totals);
}

void TstCmsRecords::byteMid_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("field");
    // Five Korean syllables are ten CP949 bytes, so the digits start at byte 11; positions are
    // 1-based.
    const QByteArray korean = cp949(QStringLiteral("홍길동똠방")) + "0040012";
    QTest::newRow("field after Korean text") << korean << 11 << 7 << QStringLiteral("0040012");
    // Bytes 3 to 6 are the second and third syllables, two bytes each.
    QTest::newRow("Korean field by bytes") << korean << 3 << 4 << QStringLiteral("길동");
    QTest::newRow("NUL padding becomes blanks") << QByteArray("12\0\0\0", 5) << 1 << 5 << QStringLiteral("12   ");
    // Start 5 with length 10 on six bytes keeps only the bytes that exist, "EF"; a start past the
    // end, as in the next row, gives an empty string.
    QTest::newRow("cut at the end") << QByteArray("ABCDEF") << 5 << 10 << QStringLiteral("EF");
    QTest::newRow("past the end") << QByteArray("ABCDEF") << 7 << 2 << QString();
}

void TstCmsRecords::byteMid()
{
    QFETCH(QByteArray, record);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, field);
    QCOMPARE(ByteMid(record, start, length), field);
}

void TstCmsRecords::fileSize()
{
    const QString path = m_dir.path() + QStringLiteral("/EB210101");
    test::writeFile(path, QByteArray(1500, ' '));
    QCOMPARE(GetFileSize(path), qint64(1500));
    QCOMPARE(GetFileSize(path + u'x'), qint64(-1));
    // A directory is refused with -1, as a missing path is.
    QCOMPARE(GetFileSize(m_dir.path()), qint64(-1));
}

void TstCmsRecords::cmsFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("eb12");
    QTest::newRow("EB120609") << QStringLiteral("EB120609") << true;
    // Only an exact match is accepted: eight characters, upper-case EB, the type's two digits,
    // then digits, with no extension.
    QTest::newRow("nine characters") << QStringLiteral("EB1206091") << false;
    QTest::newRow("other type") << QStringLiteral("EB130609") << false;
    QTest::newRow("lower case") << QStringLiteral("eb120609") << false;
    QTest::newRow("not a date") << QStringLiteral("EB12..09") << false;
    QTest::newRow("extension") << QStringLiteral("EB12.txt") << false;
}

void TstCmsRecords::cmsFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, eb12);
    QCOMPARE(isCmsFileName(name, CmsFileType::EB12), eb12);
}

void TstCmsRecords::foldersOfTheAccount()
{
    SessionState session;
    session.LoginId = QStringLiteral("demo");
    session.BackupFolder = QStringLiteral("/data/orusystem/fileback");
    const CmsFolders folders(QStringLiteral("/drive"), session);
    // Working paths are drive/fenwacms/login/type. workingFile keeps only the month and day of the
    // date, so 20261215 gives EB211215, and the backup year folder keeps only its first four
    // characters.
    QCOMPARE(folders.accountFolder(), QStringLiteral("/drive/fenwacms/demo"));
    QCOMPARE(folders.WorkingFolder(CmsFileType::EB12), QStringLiteral("/drive/fenwacms/demo/EB12"));
    QCOMPARE(folders.workingFile(CmsFileType::EB21, QStringLiteral("20261215")),
             QStringLiteral("/drive/fenwacms/demo/EB21/EB211215"));
    QCOMPARE(folders.BackupYearFolder(CmsFileType::EB11, QStringLiteral("20110206")),
             QStringLiteral("/data/orusystem/fileback/demo/EB11/2011"));
    QCOMPARE(folders.expiredEb11Folder(), QStringLiteral("/data/orusystem/fileback/demo/EB11/ExpiredEB11"));
    QCOMPARE(recordLength(CmsFileType::EB22), std::optional<int>(150));
    QCOMPARE(recordLength(CmsFileType::EB16), std::optional<int>());
    // Record length can be asked by type or by its two digits: here 12 gives 120 and 21 gives 150,
    // while 15, 16 and unknown codes give none.
    QCOMPARE(recordLength(QStringLiteral("12")), std::optional<int>(120));
    QCOMPARE(recordLength(QStringLiteral("21")), std::optional<int>(150));
    QCOMPARE(recordLength(QStringLiteral("15")), std::optional<int>());
    QCOMPARE(recordLength(QStringLiteral("99")), std::optional<int>());
    // The folder list includes EB15 and EB16 even though they have no record length.
    QCOMPARE(CmsFolderTypes(), (QStringList{QStringLiteral("EB11"), QStringLiteral("EB12"), QStringLiteral("EB13"),
                                            QStringLiteral("EB14"), QStringLiteral("EB15"), QStringLiteral("EB16"),
                                            QStringLiteral("EB21"), QStringLiteral("EB22")}));
}

void TstCmsRecords::displayFormats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("date");
    // formatGroupedNumber drops leading zeros and groups by thousands, and formatFileDate leaves
    // any text that is neither eight nor four characters long unchanged.
    QTest::newRow("leading zeros") << QStringLiteral("0001234567") << QStringLiteral("1,234,567") << QStringLiteral("0001234567");
    // Zeros are not refused as a date: 00000000 becomes 0000-00-00, and a four-character text gets
    // a 0000 year.
    QTest::newRow("zero") << QStringLiteral("00000000") << QStringLiteral("0") << QStringLiteral("0000-00-00");
    QTest::newRow("file date") << QStringLiteral("20110609") << QStringLiteral("20,110,609") << QStringLiteral("2011-06-09");
    QTest::newRow("date without year") << QStringLiteral("0609") << QStringLiteral("609") << QStringLiteral("0000-06-09");
    // Blanks and empty text pass through both formatters unchanged.
    QTest::newRow("blanks") << QStringLiteral("        ") << QStringLiteral("        ") << QStringLiteral("        ");
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("negative") << QStringLiteral("-1200500") << QStringLiteral("-1,200,500") << QStringLiteral("-1200500");
    // The qint64 limits group correctly, with the minus sign kept.
    QTest::newRow("largest 64-bit") << QStringLiteral("9223372036854775807") << QStringLiteral("9,223,372,036,854,775,807")
                                    << QStringLiteral("9223372036854775807");
    QTest::newRow("smallest 64-bit") << QStringLiteral("-9223372036854775808")
                                     << QStringLiteral("-9,223,372,036,854,775,808") << QStringLiteral("-9223372036854775808");
}

void TstCmsRecords::displayFormats()
{
    QFETCH(QString, text);
    QFETCH(QString, grouped);
    QFETCH(QString, date);
    QCOMPARE(formatGroupedNumber(text), grouped);
    QCOMPARE(formatFileDate(text), date);
}

QTEST_GUILESS_MAIN(TstCmsRecords)
#include "tst_cmsrecords.moc"
