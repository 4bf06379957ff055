#include "BrokenCmsFiles.h"

#include "cmsfiles/CmsFileValidation.h"
#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsValidationText.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace norva;

Q_DECLARE_METATYPE(norva::CmsProblemKind)

class TstCmsValidation : public QObject {
    Q_OBJECT
private slots:
    void layoutsCoverEveryByte();
    void soundFilesPass_data();
    void soundFilesPass();
    void oneFaultOneProblem_data();
    void oneFaultOneProblem();
    void notCmsFiles_data();
    void notCmsFiles();
    void accountWithoutOrgCodeTakesTheHeaders();
    void streamGivesTheSameVerdict_data();
    void streamGivesTheSameVerdict();
    void fullListStopsReading();
    void streamStopsWhereTheListFills();
    void faultsBetweenSoundRecords_data();
    void faultsBetweenSoundRecords();
    void largeFileOnDisk_data();
    void largeFileOnDisk();
    void notesFollowProblemsInTheQuestion();
};

namespace {

// Standard input as a pipe gives it: a few bytes at a time, no size, no seeking.
class TricklingDevice : public QIODevice {
public:
    explicit TricklingDevice(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 size = std::min<qint64>({maxSize, 7, m_bytes.size() - m_offset});
        std::copy_n(m_bytes.constData() + m_offset, size, data);
        m_offset += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_offset = 0;
};

// The bytes as a file on disk, opened for reading as validate opens it.
bool openWrittenFile(QFile &file, const QByteArray &bytes)
{
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.open(QIODevice::ReadOnly);
}

}  // namespace

// Each record's fields follow one another from byte 1 to the record's end: a typo in a position or a width
// shows here before it shifts a field.
void TstCmsValidation::layoutsCoverEveryByte()
{
    for (const CmsFileType type : kCmsFileTypes) {
        const CmsFileLayout *layout = cmsFileLayout(type);
        if (!layout) {
            QVERIFY(type == CmsFileType::EB15 || type == CmsFileType::EB16);
            continue;
        }
        for (const CmsRecordKind kind : {CmsRecordKind::Header, CmsRecordKind::Data, CmsRecordKind::Trailer}) {
            int next = 1;
            for (const CmsField &field : layout->record(kind).fields) {
                QCOMPARE(field.start, next);
                next += field.width;
            }
            QCOMPARE(next, layout->recordLength + 1);
            for (const FieldRole role : layout->totals())
                QVERIFY(layout->trailer.field(role));
        }
    }
}

void TstCmsValidation::soundFilesPass_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    for (const char *name : {"EB110609", "EB120609", "EB130609", "EB140609", "EB210609", "EB220609"})
        QTest::newRow(name) << QString::fromLatin1(name) << test::soundCmsFile(QString::fromLatin1(name), 3) << 5;
    QTest::newRow("no data records") << QStringLiteral("EB210609") << test::soundCmsFile(QStringLiteral("EB210609"), 0) << 2;
    // The lists date a file by the header's year and the name's month and day: nothing to ask about.
    QTest::newRow("header date of another day")
        << QStringLiteral("EB130609") << test::changedCmsFile(QStringLiteral("EB130609"), 1, 28, "261231") << 5;
}

void TstCmsValidation::soundFilesPass()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    const CmsFileVerdict verdict = validateCmsFile(bytes, name, QString::fromLatin1(test::kBrokenFileOrg));
    QVERIFY2(verdict.passed(), qPrintable(validationText::problemList(verdict, 5) + verdict.notCmsReason));
    QVERIFY(verdict.notes.isEmpty());
    QCOMPARE(verdict.records, records);
}

void TstCmsValidation::oneFaultOneProblem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CmsProblemKind>("kind");
    QTest::addColumn<qint64>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("note");
    for (const test::BrokenCmsFile &file : test::brokenCmsFiles())
        QTest::newRow(file.tag) << file.name << file.bytes << file.kind << file.record << file.field << file.note;
}

// A fault in a field whose place KFTC gives is a problem; one in a field whose place is our assumption is a
// note, and the file passes.
void TstCmsValidation::oneFaultOneProblem()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(CmsProblemKind, kind);
    QFETCH(qint64, record);
    QFETCH(QString, field);
    QFETCH(bool, note);
    const CmsFileVerdict verdict = validateCmsFile(bytes, name, QString::fromLatin1(test::kBrokenFileOrg));
    QVERIFY(verdict.isCmsFile());
    QCOMPARE(verdict.passed(), note);
    const QList<CmsProblem> &told = note ? verdict.notes : verdict.problems;
    QCOMPARE(told.size(), 1);
    QCOMPARE((note ? verdict.problems : verdict.notes).size(), 0);
    const CmsProblem &problem = told.front();
    QCOMPARE(problem.kind, kind);
    QCOMPARE(problem.record, record);
    QCOMPARE(problem.field, field);
    QVERIFY(!problem.found.isEmpty() && !problem.expected.isEmpty());
    QVERIFY(problem.found != problem.expected);
}

void TstCmsValidation::notCmsFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray sound = test::soundCmsFile(QStringLiteral("EB130609"), 1);
    const QString notCmsName = QStringLiteral("CMS 파일명(EB + 업무구분 2자리 + 월일 4자리)이 아닙니다.");
    QTest::newRow("folder-only type") << QStringLiteral("EB150609") << sound << notCmsName;
    QTest::newRow("name with an extension") << QStringLiteral("EB130609.txt") << sound << notCmsName;
    QTest::newRow("empty") << QStringLiteral("EB130609") << QByteArray()
                           << QStringLiteral("파일이 비어 있거나 한 레코드(120바이트)보다 짧습니다.");
    QTest::newRow("shorter than a record") << QStringLiteral("EB210609") << sound.left(149)
                                           << QStringLiteral("파일이 비어 있거나 한 레코드(150바이트)보다 짧습니다.");
    QTest::newRow("a text file") << QStringLiteral("EB130609") << QByteArray("<html>").leftJustified(360, ' ')
                                 << QStringLiteral("첫 레코드가 CMS 레코드(H, R, T)가 아닙니다.");
}

void TstCmsValidation::notCmsFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const CmsFileVerdict verdict = validateCmsFile(bytes, name, QString::fromLatin1(test::kBrokenFileOrg));
    QCOMPARE(verdict.notCmsReason, reason);
    QVERIFY(verdict.problems.isEmpty());
    QVERIFY(!verdict.passed());
}

// Branch and agency accounts have no code of their own: the header's code is the one every record must carry.
void TstCmsValidation::accountWithoutOrgCodeTakesTheHeaders()
{
    const QString name = QStringLiteral("EB130609");
    QVERIFY(validateCmsFile(test::soundCmsFile(name, 2), name, QString()).passed());
    QByteArray bytes = test::soundCmsFile(name, 2);
    bytes.replace(2 * 120 + 9, 10, "9900000001");
    const CmsFileVerdict verdict = validateCmsFile(bytes, name, QStringLiteral("  "));
    QCOMPARE(verdict.problems.size(), 1);
    QCOMPARE(verdict.problems.front().record, 3);
    QCOMPARE(verdict.problems.front().expected, QString::fromLatin1(test::kBrokenFileOrg));
}

// Standard input is read as it comes, without its size; the verdict is the one the whole file gets, the
// size's problem first.
void TstCmsValidation::streamGivesTheSameVerdict_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("sound") << QStringLiteral("EB210609") << test::soundCmsFile(QStringLiteral("EB210609"), 3);
    for (const test::BrokenCmsFile &file : test::brokenCmsFiles())
        QTest::newRow(file.tag) << file.name << file.bytes;
    QByteArray cutAndBroken = test::changedCmsFile(QStringLiteral("EB130609"), 3, 2, "00000009");
    cutAndBroken.chop(70);  // less than half of the trailer stays: the last whole record is judged as the trailer
    QTest::newRow("cut short by most of the trailer") << QStringLiteral("EB130609") << cutAndBroken;
}

void TstCmsValidation::streamGivesTheSameVerdict()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString org = QString::fromLatin1(test::kBrokenFileOrg);
    const CmsFileVerdict whole = validateCmsFile(bytes, name, org);
    TricklingDevice stream(bytes);
    const CmsFileVerdict streamed = validateCmsFile(stream, name, org);
    QCOMPARE(validationText::problemList(streamed, 100), validationText::problemList(whole, 100));
    QCOMPARE(validationText::noteList(streamed, 100), validationText::noteList(whole, 100));
    QCOMPARE(streamed.records, whole.records);
    if (bytes.size() % *recordLength(name.mid(2, 2)) != 0)
        QCOMPARE(streamed.problems.front().field, QStringLiteral("파일크기"));
}

// Once the list of problems is full, nothing later in the file can change the verdict: reading stops near
// there, long before the end of a large file, and the count says "at least".
void TstCmsValidation::fullListStopsReading()
{
    const QString name = QStringLiteral("EB130609");
    QByteArray bytes = test::soundCmsFile(name, 50'000);
    for (int record = 2; record <= 1501; ++record)
        bytes[(record - 1) * 120 + 1] = 'x';  // every data serial number
    QBuffer file(&bytes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const CmsFileVerdict verdict = validateCmsFile(file, name, QString::fromLatin1(test::kBrokenFileOrg));
    QCOMPARE(verdict.problems.size(), CmsFileVerdict::kMaxListedProblems);
    QVERIFY(!verdict.checkedToTheEnd);
    QVERIFY(file.pos() < bytes.size() / 2);
    QCOMPARE(verdict.records, 50'002);  // a file knows its size
    QCOMPARE(validationText::problemCount(verdict), QStringLiteral("1000건 이상"));
    const QStringList lines = validationText::problemList(verdict, 3).split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("2번 레코드 일련번호 : x0000001 (올바른 값 : 숫자 8자리)"));
    QCOMPARE(lines[3], QStringLiteral("… 외 997건 이상"));
}

// Standard input has no size: the records it tells are the ones read, up to the one that filled the list.
void TstCmsValidation::streamStopsWhereTheListFills()
{
    const QString name = QStringLiteral("EB130609");
    QByteArray bytes = test::soundCmsFile(name, 50'000);
    for (int record = 2; record <= 1501; ++record)
        bytes[(record - 1) * 120 + 1] = 'x';
    TricklingDevice stream(bytes);
    const CmsFileVerdict verdict = validateCmsFile(stream, name, QString::fromLatin1(test::kBrokenFileOrg));
    QCOMPARE(verdict.problems.size(), CmsFileVerdict::kMaxListedProblems);
    QVERIFY(!verdict.checkedToTheEnd);
    QCOMPARE(verdict.records, 1001);
}

void TstCmsValidation::faultsBetweenSoundRecords_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("org");
    QTest::addColumn<qint64>("problems");
    QTest::addColumn<qint64>("notes");
    QTest::addColumn<qint64>("first");  // the record of the first problem or note
    const QString debit = QStringLiteral("EB210609"), registration = QStringLiteral("EB130609");
    const QString org = QString::fromLatin1(test::kBrokenFileOrg);
    // `code` in the data records from `from` on, in every `every`th one.
    const auto orgCodes = [](QByteArray bytes, int length, int from, int every, const QByteArray &code) {
        for (qsizetype record = from; record * length < bytes.size(); record += every)
            bytes.replace((record - 1) * length + 9, code.size(), code);
        return bytes;
    };
    // Megabytes of records: the faults lie on both sides of every block's edge. The codes differ from the
    // account's in their first or in their last byte only.
    QTest::newRow("debit records of another organisation, every other one")
        << debit << orgCodes(test::soundCmsFile(debit, 20'000), 150, 3, 2, "9912345679") << org << qint64(0)
        << qint64(10'000) << qint64(3);
    QTest::newRow("registrations of another organisation, every 25th")
        << registration << orgCodes(test::soundCmsFile(registration, 20'000), 120, 3, 25, "8912345678") << org
        << qint64(800) << qint64(0) << qint64(3);
    // The account's code with blanks in some records and NULs in others is the same code; one record differs.
    QByteArray padded = orgCodes(test::soundCmsFile(registration, 20'000), 120, 2, 1, "99123     ");
    padded = orgCodes(padded, 120, 2, 3, QByteArray("99123\0\0\0\0\0", 10));
    padded.replace(999 * 120 + 9, 10, "99124     ");
    padded.replace(9, 10, "99123     ");
    QTest::newRow("code padded with blanks or NULs") << registration << padded << QStringLiteral("99123") << qint64(1)
                                                     << qint64(0) << qint64(1000);
}

// Records with faults among sound ones, in a file on disk and from standard input: each fault is told once,
// and every sound record still counts towards the trailer's totals (no fault in the totals).
void TstCmsValidation::faultsBetweenSoundRecords()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, org);
    QFETCH(qint64, problems);
    QFETCH(qint64, notes);
    QFETCH(qint64, first);
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    QVERIFY(openWrittenFile(file, bytes));
    TricklingDevice stream(bytes);
    for (QIODevice *device : {static_cast<QIODevice *>(&file), static_cast<QIODevice *>(&stream)}) {
        const CmsFileVerdict verdict = validateCmsFile(*device, name, org);
        QCOMPARE(verdict.problemCount(), problems);
        QCOMPARE(verdict.noteCount(), notes);
        const QList<CmsProblem> &told = problems > 0 ? verdict.problems : verdict.notes;
        QCOMPARE(told.front().record, first);
        QVERIFY(std::all_of(told.begin(), told.end(), [](const CmsProblem &problem) {
            return problem.field == QStringLiteral("기관코드");
        }));
        QCOMPARE(verdict.records, bytes.size() / *recordLength(name.mid(2, 2)));
        QVERIFY(verdict.checkedToTheEnd);
    }
}

void TstCmsValidation::largeFileOnDisk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problems");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<qint64>("records");
    // Megabytes of records, so that the file is read in several blocks; the faults lie far from the start.
    const QString debit = QStringLiteral("EB210609"), registration = QStringLiteral("EB130609");
    const QByteArray debits = test::soundCmsFile(debit, 20'000);
    const QByteArray registrations = test::soundCmsFile(registration, 20'000);
    const auto changed = [](QByteArray bytes, int length, qint64 record, int position, const QByteArray &value) {
        return bytes.replace((record - 1) * length + position - 1, value.size(), value);
    };
    QTest::newRow("sound debits") << debit << debits << QString() << QString() << qint64(20'002);
    QTest::newRow("serial number near the end")
        << registration << changed(registrations, 120, 19'999, 2, "00099999")
        << QStringLiteral("19999번 레코드 일련번호 : 00099999 (올바른 값 : 00019998)") << QString() << qint64(20'002);
    // Amounts of every digit: 10,000 won times the serial number in each record, 2,000,100,000,000 in all;
    // the last one made 1,234,567,890,123 gives 3,234,467,890,123.
    QTest::newRow("amount of thirteen digits in the last record")
        << debit << changed(debits, 150, 20'001, 86, "1234567890123") << QString()
        << QStringLiteral("참고 1건 (금결원 형식에서 자리를 추정한 항목이라 오류로 세지 않았습니다)\n"
                          "20002번 레코드 전액출금금액 : 2000100000000 (올바른 값 : 3234467890123)")
        << qint64(20'002);
    QTest::newRow("trailer cut short by one byte")
        << registration << registrations.chopped(1)
        << QStringLiteral("파일 전체 파일크기 : 2400239바이트 (올바른 값 : 120바이트의 배수)") << QString() << qint64(20'002);
}

// A file on disk is read in blocks while its records are judged: the verdict is the same as for the bytes.
void TstCmsValidation::largeFileOnDisk()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problems);
    QFETCH(QString, notes);
    QFETCH(qint64, records);
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    QVERIFY(openWrittenFile(file, bytes));
    const CmsFileVerdict verdict = validateCmsFile(file, name, QString::fromLatin1(test::kBrokenFileOrg));
    QCOMPARE(validationText::problemList(verdict, 10), problems);
    QCOMPARE(validationText::noteList(verdict, 10), notes);
    QCOMPARE(verdict.records, records);
    QVERIFY(verdict.checkedToTheEnd);
}

void TstCmsValidation::notesFollowProblemsInTheQuestion()
{
    const QString name = QStringLiteral("EB210609");
    QByteArray bytes = test::changedCmsFile(name, 5, 28, "00000004");
    bytes.replace(2 * 150 + 85, 13, "00000000200O0");
    const CmsFileVerdict verdict = validateCmsFile(bytes, name, QString::fromLatin1(test::kBrokenFileOrg));
    QCOMPARE(validationText::sendAnywayQuestion(name, verdict),
             QStringLiteral("[EB210609] 파일에 오류가 1건 있습니다.\n\n"
                            "5번 레코드 총건수 : 00000004 (올바른 값 : 00000003)\n\n"
                            "참고 1건 (금결원 형식에서 자리를 추정한 항목이라 오류로 세지 않았습니다)\n"
                            "3번 레코드 출금의뢰금액 : 00000000200O0 (올바른 값 : 숫자 13자리)\n\n"
                            "금결원에서 오류로 처리될 수 있습니다. 그래도 송신하시겠습니까?"));
}

QTEST_GUILESS_MAIN(TstCmsValidation)
#include "tst_cmsvalidation.moc"
