#include "BrokenCmsFiles.h"
#include "CmsFixtures.h"

#include "cmsfiles/Eb11Workbook.h"
#include "config/SessionState.h"
#include "platform/Clock.h"
#include "support/NoLauncher.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

}  // namespace

class TstNorvaCms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void validateJson();
    void inspectJson();
    void workbookHasTheProgramsBytes();
    void workbookOfAnotherOrganisation();

private:
    Run norvacms(const QStringList &arguments) const;
    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_tmp;
    QDir m_dir;
};

Run TstNorvaCms::norvacms(const QStringList &arguments) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(NORVACMS_PATH), arguments);
    process.waitForFinished(60'000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void TstNorvaCms::initTestCase()
{
    m_dir.setPath(m_tmp.path());
    test::writeFile(file("EB130609"), test::soundCmsFile(QStringLiteral("EB130609"), 3));
    test::writeFile(file("EB110609"), test::soundCmsFile(QStringLiteral("EB110609"), 2));
    for (const test::BrokenCmsFile &broken : test::brokenCmsFiles()) {
        if (QByteArrayView(broken.tag) == "debit trailer count")
            test::writeFile(file("EB210609"), broken.bytes);
    }
    test::writeFile(file("README.txt"), "not a CMS file\n");
}

void TstNorvaCms::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // a line the output must hold
    QTest::addColumn<QString>("err");

    const auto row = [](const char *tag, std::initializer_list<const char *> words, int status, const char *out,
                        const char *err) {
        QStringList arguments;
        for (const char *word : words)
            arguments << QString::fromUtf8(word);
        QTest::newRow(tag) << arguments << status << QString::fromUtf8(out) << QString::fromUtf8(err);
    };
    row("sound file passes", {"validate", "EB130609"}, 0, "EB130609: 정상", "");
    row("account's organisation", {"validate", "--org", "9912345678", "EB130609"}, 0, "EB130609: 정상", "");
    row("another organisation", {"validate", "--org", "9900000001", "EB130609"}, 1,
        "  1번 레코드 기관코드 : 9912345678 (올바른 값 : 9900000001)", "");
    row("one bad file among good", {"validate", "EB130609", "EB210609"}, 1,
        "  5번 레코드 총건수 : 00000004 (올바른 값 : 00000003)", "");
    row("missing file", {"validate", "EB130609", "EB120101"}, 1, "EB130609: 정상",
        "EB120101: 파일이 없거나 읽을 수 없습니다.");
    row("folder given as a file", {"inspect", "."}, 1, "", ".: 파일이 없거나 읽을 수 없습니다.");
    row("not a CMS file", {"validate", "README.txt"}, 1,
        "README.txt: CMS 파일이 아닙니다. CMS 파일명(EB + 업무구분 2자리 + 월일 4자리)이 아닙니다.", "");
    row("inspect", {"inspect", "EB210609"}, 0,
        "  트레일러: 총건수 4, 전액출금건수 3, 전액출금금액 60,000, 부분출금건수 0, 부분출금금액 0", "");
    row("inspect date and count", {"inspect", "EB130609"}, 0, "  레코드 수: 5 (데이터 3건)", "");
    row("help", {"--help"}, 0, "사용법:", "");
    row("help of a command", {"workbook", "--help"}, 0, "사용법: norvacms workbook EB11FILE --org CODE [-o OUT]", "");
    row("no command", {}, 2, "", "norvacms: 명령이 없습니다.");
    row("unknown command", {"check", "EB130609"}, 2, "", "norvacms: 알 수 없는 명령입니다: check");
    row("no files", {"validate", "--json"}, 2, "", "norvacms: 파일이 없습니다.");
    row("option of another command", {"inspect", "--org", "99", "EB130609"}, 2, "", "norvacms: 알 수 없는 옵션입니다: --org");
    row("option without its value", {"workbook", "EB110609", "--org"}, 2, "", "norvacms: --org 옵션에 값이 없습니다.");
    row("workbook without organisation", {"workbook", "EB110609"}, 2, "",
        "norvacms: workbook 명령에는 --org CODE 가 필요합니다.");
    row("workbook of another type", {"workbook", "EB130609", "--org", "9912345678"}, 1, "",
        "EB130609: EB11 파일(EB11 + 월일 4자리)이 아닙니다.");
}

void TstNorvaCms::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = norvacms(arguments);
    QCOMPARE(run.status, status);
    if (!out.isEmpty())
        QVERIFY2(run.out.split(u'\n').contains(out), qPrintable(run.out));
    if (!err.isEmpty())
        QVERIFY2(run.err.split(u'\n').contains(err), qPrintable(run.err));
    if (status == 2)
        QVERIFY(run.out.isEmpty());
}

void TstNorvaCms::validateJson()
{
    const Run run = norvacms({QStringLiteral("validate"), QStringLiteral("--json"), QStringLiteral("EB130609"),
                              QStringLiteral("EB210609"), QStringLiteral("EB120101")});
    QCOMPARE(run.status, 1);
    const QJsonArray files = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QCOMPARE(files.size(), 3);
    QCOMPARE(files[0][QStringLiteral("passed")].toBool(), true);
    const QJsonObject broken = files[1].toObject();
    QCOMPARE(broken[QStringLiteral("passed")].toBool(), false);
    QCOMPARE(broken[QStringLiteral("problemCount")].toInt(), 1);
    const QJsonObject problem = broken[QStringLiteral("problems")][0].toObject();
    QCOMPARE(problem[QStringLiteral("record")].toInt(), 5);
    QCOMPARE(problem[QStringLiteral("field")].toString(), QStringLiteral("총건수"));
    QCOMPARE(problem[QStringLiteral("expected")].toString(), QStringLiteral("00000003"));
    QCOMPARE(problem[QStringLiteral("kind")].toString(), QStringLiteral("totals"));
    QVERIFY(files[2][QStringLiteral("error")].toString().contains(QStringLiteral("읽을 수 없습니다")));
}

void TstNorvaCms::inspectJson()
{
    const Run run = norvacms({QStringLiteral("inspect"), QStringLiteral("--json"), QStringLiteral("EB130609")});
    QCOMPARE(run.status, 0);
    const QJsonObject facts = QJsonDocument::fromJson(run.out.toUtf8()).array()[0].toObject();
    QCOMPARE(facts[QStringLiteral("type")].toString(), QStringLiteral("EB13"));
    QCOMPARE(facts[QStringLiteral("fileDate")].toString(), QStringLiteral("20270609"));
    QCOMPARE(facts[QStringLiteral("dataRecords")].toInt(), 3);
    const QJsonObject total = facts[QStringLiteral("totals")][0].toObject();
    QCOMPARE(total[QStringLiteral("field")].toString(), QStringLiteral("총건수"));
    QCOMPARE(total[QStringLiteral("value")].toString(), QStringLiteral("00000003"));
}

// The companion writes exactly what the transmission window's export writes for the same file.
void TstNorvaCms::workbookHasTheProgramsBytes()
{
    const Run run = norvacms({QStringLiteral("workbook"), QStringLiteral("EB110609"), QStringLiteral("--org"),
                              QStringLiteral("9912345678"), QStringLiteral("-o"), QStringLiteral("EB110609.xls")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("EB110609.xls: 총 2건 중 2건의 엑셀화일 생성을 완료했습니다.\n"));

    SessionState session;
    session.OrgCode = QStringLiteral("9912345678");
    session.ExcelFolder = m_dir.filePath(QStringLiteral("program"));
    test::ScriptedPrompt prompt;
    test::TestAppControl appControl;
    SystemClock clock;
    test::NoLauncher launcher;
    QVERIFY(Eb11Workbook({session, prompt, appControl, clock, launcher}).ExportEb11Workbook(file("EB110609"), QStringLiteral("EB110609")));
    const QFileInfoList written = QDir(session.ExcelFolder + QStringLiteral("/excel")).entryInfoList(QDir::Files);
    QCOMPARE(written.size(), 1);
    QCOMPARE(test::readFile(file("EB110609.xls")), test::readFile(written.front().filePath()));
}

// A stop is told, the partial workbook still lands under the program's own name, and nothing is left behind.
void TstNorvaCms::workbookOfAnotherOrganisation()
{
    const Run run = norvacms({QStringLiteral("workbook"), file("EB110609"), QStringLiteral("--org"), QStringLiteral("9900000001")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("변환 중단: 이용기관코드가 다른파일입니다.(처리불가능)")), qPrintable(run.err));
    const QStringList made = m_dir.entryList({QStringLiteral("EB110609_*.xls")}, QDir::Files);
    QCOMPARE(made.size(), 1);
    QVERIFY(run.out.contains(QStringLiteral("총 2건 중 -1건")));
    QVERIFY(m_dir.entryList({QStringLiteral(".norvacms-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

QTEST_GUILESS_MAIN(TstNorvaCms)
#include "tst_norvacms.moc"
