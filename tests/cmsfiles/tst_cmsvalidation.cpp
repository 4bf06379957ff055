#include "BrokenCmsFiles.h"

#include "cmsfiles/CmsFileValidation.h"
#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsValidationText.h"
#include "support/SpecialFiles.h"

#include <QTemporaryDir>
#include <QTest>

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
    void problemListIsCapped();
    void unreadableFiles();
};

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
    QTest::addColumn<int>("dataRecords");
    for (const char *name : {"EB110609", "EB120609", "EB130609", "EB140609", "EB210609", "EB220609"})
        QTest::newRow(name) << QString::fromLatin1(name) << 3;
    QTest::newRow("no data records") << QStringLiteral("EB210609") << 0;
}

void TstCmsValidation::soundFilesPass()
{
    QFETCH(QString, name);
    QFETCH(int, dataRecords);
    const CmsFileVerdict verdict = validateCmsFile(test::soundCmsFile(name, dataRecords), name,
                                                   QString::fromLatin1(test::kBrokenFileOrg));
    QVERIFY2(verdict.passed(), qPrintable(validationText::problemList(verdict, 5) + verdict.notCmsReason));
    QCOMPARE(verdict.records, dataRecords + 2);
}

void TstCmsValidation::oneFaultOneProblem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CmsProblemKind>("kind");
    QTest::addColumn<qint64>("record");
    QTest::addColumn<QString>("field");
    for (const test::BrokenCmsFile &file : test::brokenCmsFiles())
        QTest::newRow(file.tag) << file.name << file.bytes << file.kind << file.record << file.field;
}

void TstCmsValidation::oneFaultOneProblem()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(CmsProblemKind, kind);
    QFETCH(qint64, record);
    QFETCH(QString, field);
    const CmsFileVerdict verdict = validateCmsFile(bytes, name, QString::fromLatin1(test::kBrokenFileOrg));
    QVERIFY(verdict.isCmsFile());
    QCOMPARE(verdict.problems.size(), 1);
    const CmsProblem &problem = verdict.problems.front();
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

void TstCmsValidation::problemListIsCapped()
{
    const QString name = QStringLiteral("EB130609");
    QByteArray bytes = test::soundCmsFile(name, 1500);
    for (int record = 2; record <= 1501; ++record)
        bytes[(record - 1) * 120 + 1] = 'x';  // every data serial number
    const CmsFileVerdict verdict = validateCmsFile(bytes, name, QString::fromLatin1(test::kBrokenFileOrg));
    QCOMPARE(verdict.problems.size(), CmsFileVerdict::kMaxListedProblems);
    QCOMPARE(verdict.problemCount(), 1500);
    const QStringList lines = validationText::problemList(verdict, 3).split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("2번 레코드 일련번호 : x0000001 (올바른 값 : 숫자 8자리)"));
    QCOMPARE(lines[3], QStringLiteral("… 외 1497건"));
}

void TstCmsValidation::unreadableFiles()
{
    QTemporaryDir dir;
    QVERIFY(!readWholeFile(dir.path() + QStringLiteral("/EB130609")));
    QVERIFY(!readWholeFile(dir.path()));
    const QString fifo = dir.path() + QStringLiteral("/EB210609");
    QVERIFY(test::makeFifo(fifo));
    QVERIFY(!readWholeFile(fifo));  // returns at once instead of waiting for a writer
}

QTEST_GUILESS_MAIN(TstCmsValidation)
#include "tst_cmsvalidation.moc"
