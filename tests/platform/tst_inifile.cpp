/*
 * Tests IniFile against files written byte for byte through the test helpers. It covers reads of
 * section and key values, writes that change only the line they touch, creation of a missing file,
 * section and key, a FIFO in the file's place, CP949 storage of Korean text, and refusal of values
 * that would not read back unchanged. QTest calls init before each row, so every row starts with
 * no Login.ini in the shared temporary folder. Reads are checked through the optional that value()
 * yields. Writes are checked through the ok() and error of the WriteResult from setValue or
 * ensureSection.
 */
#include "platform/IniFile.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using norva::IniFile;
namespace test = norva::test;

class TstIniFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reads_data();
    void reads();
    void writingKeepsOtherLinesAndLineEnds();
    void writingKeepsTheBytesOfOtherLines_data();
    void writingKeepsTheBytesOfOtherLines();
    void writingCreatesFileSectionAndKey();
    void fifoInPlaceOfTheFileIsNeverWaitedOn();
    void koreanValuesAreCp949OnDisk();
    void valuesThatWouldNotReadBackAreRefused_data();
    void valuesThatWouldNotReadBackAreRefused();

private:
    // One temporary folder serves the whole test object; QTemporaryDir removes it when the object
    // is destroyed, and only the file inside is reset between rows.
    QTemporaryDir m_dir;
    // Full path of Login.ini inside m_dir, set anew by init.
    QString m_path;
};

void TstIniFile::init()
{
    m_path = m_dir.filePath(QStringLiteral("Login.ini"));
    // Removing the leftover of the previous row is what lets the "no file" row and
    // writingCreatesFileSectionAndKey meet no file at all.
    QFile::remove(m_path);
}

void TstIniFile::reads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");  // invalid: missing

    // One CRLF file holds both sections: EXCEL has blanks around its key and value, LEDRA an empty
    // value, QUOTED a value in double quotes, and a blank line closes FILEFOLDER.
    const QByteArray login = "[FILEFOLDER]\r\nFILEBACK=D:\\back\r\n EXCEL = D:\\excel \r\nLEDRA=\r\n\r\n"
                             "[SYSTEM]\r\nDBCONNIP=10.0.0.1:3307\r\nQUOTED=\"a b\"\r\n";
    QTest::newRow("plain") << login << QStringLiteral("FILEFOLDER") << QStringLiteral("FILEBACK") << QVariant(QStringLiteral("D:\\back"));
    QTest::newRow("blanks trimmed") << login << QStringLiteral("FILEFOLDER") << QStringLiteral("EXCEL") << QVariant(QStringLiteral("D:\\excel"));
    // An empty value is present, not missing: QVariant(QString()) is valid, so the test expects
    // has_value() to be true and an empty string.
    QTest::newRow("empty value") << login << QStringLiteral("FILEFOLDER") << QStringLiteral("LEDRA") << QVariant(QString());
    QTest::newRow("names ignore case") << login << QStringLiteral("system") << QStringLiteral("dbconnip") << QVariant(QStringLiteral("10.0.0.1:3307"));
    QTest::newRow("quotes removed") << login << QStringLiteral("SYSTEM") << QStringLiteral("QUOTED") << QVariant(QStringLiteral("a b"));
    // A key is looked up only in its own section; FILEBACK exists, but under FILEFOLDER, so SYSTEM
    // yields nothing.
    QTest::newRow("key in other section") << login << QStringLiteral("SYSTEM") << QStringLiteral("FILEBACK") << QVariant();
    QTest::newRow("missing section") << login << QStringLiteral("PRGSTAT") << QStringLiteral("PROGRAMSTAT") << QVariant();
    QTest::newRow("unix line ends") << QByteArray("[A]\nk=v\n") << QStringLiteral("A") << QStringLiteral("k") << QVariant(QStringLiteral("v"));
    // Empty content means nothing is written, so the read meets the absent file that init left.
    QTest::newRow("no file") << QByteArray() << QStringLiteral("A") << QStringLiteral("k") << QVariant();
}

void TstIniFile::reads()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    // Only non-empty content is written, which keeps the path absent for the "no file" row.
    if (!content.isEmpty())
        QVERIFY(test::writeBytes(m_path, content));
    const auto value = IniFile(m_path).value(section, key);
    // Presence is compared first, so the dereference below runs only when value holds something.
    QCOMPARE(value.has_value(), expected.isValid());
    if (value)
        QCOMPARE(*value, expected.toString());
}

void TstIniFile::writingKeepsOtherLinesAndLineEnds()
{
    QVERIFY(test::writeBytes(
        m_path, "; kept\r\n[FILEFOLDER]\r\nFILEBACK=old\r\nEXCEL=x\r\n\r\n[SYSTEM]\r\nMEUPDATE=2004090601\r\n"));
    IniFile ini(m_path);
    // Section and key are given in another case than the file's; the line is found anyway and
    // rewritten with the key spelled as passed (FileBack), while the header keeps its own
    // spelling.
    QVERIFY(ini.setValue(QStringLiteral("filefolder"), QStringLiteral("FileBack"), QStringLiteral("new")));
    // A new key in an existing section goes after its last key line, before the blank line that
    // ends it, with the file's CRLF end.
    QVERIFY(ini.setValue(QStringLiteral("FILEFOLDER"), QStringLiteral("LEDRA"), QStringLiteral("L")));
    // Comparing every byte proves that the comment line, the other section and each CRLF survive
    // untouched.
    QCOMPARE(test::readBytes(m_path), QByteArray("; kept\r\n[FILEFOLDER]\r\nFileBack=new\r\nEXCEL=x\r\nLEDRA=L\r\n\r\n"
                                                 "[SYSTEM]\r\nMEUPDATE=2004090601\r\n"));
}

// Another program's lines are not ours to re-encode: a UTF-8 path, bytes that are no CP949 at all, a last
// line without its line end. Only the line written changes.
void TstIniFile::writingKeepsTheBytesOfOtherLines_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");
    // Shared by the first two rows, which differ only in whether FILEBACK is there to replace or
    // LEDRA must be appended after it.
    const QByteArray utf8 = "[FILEFOLDER]\r\nEXCEL=/home/user/\xEC\x97\x91\xEC\x85\x80\r\nFILEBACK=old\r\n";
    QTest::newRow("UTF-8 line, key replaced")
        << utf8 << QStringLiteral("FILEBACK")
        << QByteArray("[FILEFOLDER]\r\nEXCEL=/home/user/\xEC\x97\x91\xEC\x85\x80\r\nFILEBACK=new\r\n");
    QTest::newRow("UTF-8 line, key added")
        << utf8 << QStringLiteral("LEDRA")
        << QByteArray("[FILEFOLDER]\r\nEXCEL=/home/user/\xEC\x97\x91\xEC\x85\x80\r\nFILEBACK=old\r\nLEDRA=new\r\n");
    // Each line keeps its own end: the rewritten FILEBACK line stays LF-terminated, although the
    // header before it ends in CRLF.
    QTest::newRow("bytes that are no text, mixed line ends")
        << QByteArray("; \xFF\xFE\x80\n[FILEFOLDER]\r\nFILEBACK=old\n")
        << QStringLiteral("FILEBACK") << QByteArray("; \xFF\xFE\x80\n[FILEFOLDER]\r\nFILEBACK=new\n");
    // A last line without an end gets a CRLF before the new key is appended, and the new line also
    // ends in CRLF.
    QTest::newRow("last line without its line end")
        << QByteArray("[FILEFOLDER]\r\nEXCEL=x") << QStringLiteral("FILEBACK")
        << QByteArray("[FILEFOLDER]\r\nEXCEL=x\r\nFILEBACK=new\r\n");
}

void TstIniFile::writingKeepsTheBytesOfOtherLines()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    QVERIFY(test::writeBytes(m_path, before));
    // Every row writes the value new into FILEFOLDER, so only the key and the bytes around it
    // vary.
    QVERIFY(IniFile(m_path).setValue(QStringLiteral("FILEFOLDER"), key, QStringLiteral("new")));
    QCOMPARE(test::readBytes(m_path), after);
}

void TstIniFile::writingCreatesFileSectionAndKey()
{
    // After init no file exists here, so setValue must create the file, the section and the key.
    IniFile ini(m_path);
    QVERIFY(ini.setValue(QStringLiteral("SYSTEM"), QStringLiteral("MEUPDATE"), QStringLiteral("2011060918")));
    // ensureSection adds a header with no keys after SYSTEM; hasSection below finds it although
    // asked in lower case.
    QVERIFY(ini.ensureSection(QStringLiteral("EMPTY")));
    // A file made from nothing uses CRLF and puts no blank line between sections.
    QCOMPARE(test::readBytes(m_path), QByteArray("[SYSTEM]\r\nMEUPDATE=2011060918\r\n[EMPTY]\r\n"));
    QVERIFY(ini.hasSection(QStringLiteral("empty")));
}

// Something that is no regular file where the INI file belongs reads as no file, and a write refuses to
// replace it; opening a FIFO for reading would wait for a writer forever.
void TstIniFile::fifoInPlaceOfTheFileIsNeverWaitedOn()
{
    // Where makeFifo fails, the test is skipped rather than failed.
    if (!test::makeFifo(m_path))
        QSKIP("no FIFOs on this system");
    IniFile ini(m_path);
    QVERIFY(!ini.value(QStringLiteral("SYSTEM"), QStringLiteral("MEUPDATE")).has_value());
    QVERIFY(!ini.hasSection(QStringLiteral("SYSTEM")));
    const norva::WriteResult result =
        ini.setValue(QStringLiteral("SYSTEM"), QStringLiteral("MEUPDATE"), QStringLiteral("1"));
    // The error names the path in native separators, then a colon and the reason, the same shape
    // the refusals below are matched against.
    QCOMPARE(result.error, QDir::toNativeSeparators(m_path) + QStringLiteral(": 이름 있는 파이프(FIFO)이므로 읽지 않습니다"));
    // The FIFO is still there and still no regular file, so the refused write did not replace it.
    QVERIFY(QFileInfo(m_path).exists() && !QFileInfo(m_path).isFile());
}

void TstIniFile::koreanValuesAreCp949OnDisk()
{
    IniFile ini(m_path);
    // Hangul that CP949 carries is accepted and stored in CP949 bytes.
    QVERIFY(ini.setValue(QStringLiteral("PRGSTAT"), QStringLiteral("PROGRAMSTAT"), QStringLiteral("테스트")));
    QVERIFY(test::readBytes(m_path).contains("PROGRAMSTAT=\xC5\xD7\xBD\xBA\xC6\xAE\r\n"));
    // Reading back through the same IniFile decodes those bytes to the original text.
    QCOMPARE(ini.value(QStringLiteral("PRGSTAT"), QStringLiteral("PROGRAMSTAT")).value(), QStringLiteral("테스트"));
}

void TstIniFile::valuesThatWouldNotReadBackAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    const QString system = QStringLiteral("SYSTEM");
    const QString key = QStringLiteral("FILEBACK");
    // The four reasons setValue gives; rows match only the error's tail after the path and ": ".
    const QString lineBreak = QStringLiteral("줄 바꿈 문자가 들어 있는 이름이나 값은 저장할 수 없습니다.");
    // lacking ends in ": " and is followed by the character the code page lacks, named once
    // although résumé repeats it.
    const QString lacking = QStringLiteral("설정 파일의 문자 코드(CP949)에 없는 문자가 들어 있습니다: ");
    const QString blanks = QStringLiteral("앞이나 뒤에 공백이 있는 값은 그대로 저장할 수 없습니다.");
    const QString quotes = QStringLiteral("따옴표로 시작하고 끝나는 값은 그대로 저장할 수 없습니다.");
    // A line break would end the line in the file, so the text after it would read back as another
    // key (here DBCONNIP) instead of part of the value.
    QTest::newRow("LF in a value") << system << key << QStringLiteral("D:\\back\nDBCONNIP=10.9.9.9") << lineBreak;
    QTest::newRow("CR in a value") << system << key << QStringLiteral("D:\\back\rDBCONNIP=10.9.9.9") << lineBreak;
    QTest::newRow("CRLF in a value") << system << key << QStringLiteral("D:\\back\r\n[SYSTEM]") << lineBreak;
    QTest::newRow("line break in a key") << system << QStringLiteral("A\nDBCONNIP") << QStringLiteral("1") << lineBreak;
    // Section names are checked too: this one would close the header early and open [SYSTEM] on
    // the next line.
    QTest::newRow("line break in a section") << QStringLiteral("X]\n[SYSTEM") << key << QStringLiteral("1") << lineBreak;
    QTest::newRow("accented letters") << system << key << QStringLiteral("/home/café/résumé") << lacking + QStringLiteral("é");
    QTest::newRow("emoji") << system << key << QStringLiteral("/home/😀") << lacking + QStringLiteral("😀");
    QTest::newRow("character in a key") << system << QStringLiteral("Ké") << QStringLiteral("1") << lacking + QStringLiteral("é");
    // Blanks and tabs at either end are refused because reading trims them, as the "blanks
    // trimmed" row in reads_data shows.
    QTest::newRow("trailing blank") << system << key << QStringLiteral("/home/back ") << blanks;
    QTest::newRow("leading tab") << system << key << QStringLiteral("\t/home/back") << blanks;
    // Surrounding quotes are refused because reading removes them, as the "quotes removed" row
    // shows; single quotes count as well.
    QTest::newRow("double quotes") << system << key << QStringLiteral("\"/home/back\"") << quotes;
    QTest::newRow("single quotes") << system << key << QStringLiteral("'x'") << quotes;
}

// The file keeps its bytes and the error says why.
void TstIniFile::valuesThatWouldNotReadBackAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    // The file before the write; it must match byte for byte afterwards.
    const QByteArray before = "[SYSTEM]\r\nDBCONNIP=127.0.0.1\r\n";
    QVERIFY(test::writeBytes(m_path, before));
    IniFile ini(m_path);
    const norva::WriteResult result = ini.setValue(section, key, value);
    QVERIFY(!result.ok());
    // QVERIFY2 prints the whole error when its tail does not match.
    QVERIFY2(result.error.endsWith(QStringLiteral(": ") + reason), qPrintable(result.error));
    // A section name with a line break added is refused by ensureSection in every row.
    QVERIFY(!ini.ensureSection(section + u'\n').ok());
    // Neither refused call has touched the file.
    QCOMPARE(test::readBytes(m_path), before);
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
