/*
 * Runs the built norvacms program as a child process against CMS files that initTestCase writes
 * into one shared temporary folder, and checks its exit status, standard output and error stream.
 * Each run uses that folder as its working directory, so relative names such as EB130609 or
 * crlf/EB130609 resolve there. Data-driven slots pair argument lists with a status and one whole
 * line the output must hold. Other slots cover input from a pipe, output to /dev/full, the JSON
 * shapes of validate and inspect, and workbook output, which is compared byte for byte with the
 * in-process Eb11Workbook export.
 */
#include "BrokenCmsFiles.h"
#include "CmsFixtures.h"

#include "cmsfiles/Eb11Workbook.h"
#include "config/SessionState.h"
#include "platform/Clock.h"
#include "support/BuiltPrograms.h"
#include "support/NoLauncher.h"
#include "support/ScriptedPrompt.h"
#include "support/SpecialFiles.h"
#include "support/TestAppControl.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace norva;

namespace {

// One finished run. status is the exit code, or -1 when Qt reports a crash. out stays raw bytes
// because a workbook written with -o - arrives there. err is decoded as UTF-8.
struct Run {
    int status = -1;
    QByteArray out;
    QString err;

    QString text() const { return QString::fromUtf8(out); }
};

// Where standard input comes from and standard output goes; empty for the test's own pipes.
struct Redirect {
    QString in;
    QString out;
};

// Turns a brace list of UTF-8 literals into a QStringList, so data rows can be written as
// {"validate", "-"}.
QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result << QString::fromUtf8(word);
    return result;
}

QString program()
{
    return test::BuiltProgram(QStringLiteral("norvacms"));
}

}  // namespace

class TstNorvaCms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void unreadableFilesSayWhy_data();
    void unreadableFilesSayWhy();
    void standardInput_data();
    void standardInput();
    void fullOutputFails_data();
    void fullOutputFails();
    void jsonHasOneShape_data();
    void jsonHasOneShape();
    void validateJsonNamesFieldsAndKinds();
    void inspectJson();
    void lineEndsGiveOneJudgementAndCount();
    void workbookHasTheProgramsBytes();
    void workbookToStandardOutput();
    void workbookOfAnotherOrganisation();
    void workbookIntoWhatTheUserNamed_data();
    void workbookIntoWhatTheUserNamed();

private:
    Run norvacms(const QStringList &arguments, const Redirect &redirect = {}) const;
    // Path of a test file in the shared folder; a name may include a subfolder, as in
    // "notes/EB210609".
    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // m_tmp owns the folder and removes it when the test object is destroyed. m_dir only views its
    // path, which initTestCase sets.
    QTemporaryDir m_tmp;
    QDir m_dir;
};

// Each redirect field left empty keeps a pipe to the test, so output is read from QProcess's
// buffers after the wait of up to 60 seconds.
Run TstNorvaCms::norvacms(const QStringList &arguments, const Redirect &redirect) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    if (!redirect.in.isEmpty())
        process.setStandardInputFile(redirect.in);
    if (!redirect.out.isEmpty())
        process.setStandardOutputFile(redirect.out);
    process.start(program(), arguments);
    process.waitForFinished(60'000);
    // A crash becomes -1, which no row expects, so it fails every status comparison.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

void TstNorvaCms::initTestCase()
{
    // Every later slot works in this folder. The files written here are shared by all of them, and
    // some slots add their own, such as plain.xls and to-file.xls.
    m_dir.setPath(m_tmp.path());
    // A sound EB13 file with three data records (five records with header and trailer, as the
    // inspect row shows). The EB11 file has two, which matches the workbook's "총 2건" message.
    test::writeFile(file("EB130609"), test::soundCmsFile(QStringLiteral("EB130609"), 3));
    test::writeFile(file("EB110609"), test::soundCmsFile(QStringLiteral("EB110609"), 2));
    // Only two broken samples are used. The trailer-count one is saved as EB210609, and the
    // non-digit amount one goes under notes/ so that it can keep the same file name.
    for (const test::BrokenCmsFile &broken : test::brokenCmsFiles()) {
        if (QByteArrayView(broken.tag) == "debit trailer count")
            test::writeFile(file("EB210609"), broken.bytes);
        if (QByteArrayView(broken.tag) == "debit amount not digits")
            test::writeFile(file("notes/EB210609"), broken.bytes);
    }
    // One record is 120 bytes, so this file is a header with no trailer.
    test::writeFile(file("header-only/EB130609"), test::soundCmsFile(QStringLiteral("EB130609"), 3).left(120));
    // Each record on a line of its own, as an editor that adds line ends saves it.
    const QByteArray sound = test::soundCmsFile(QStringLiteral("EB130609"), 3);
    QByteArray lines;
    // Five 120-byte records with CR LF after each give 5 × 122 = 610 bytes, the size validate
    // reports in lineEndsGiveOneJudgementAndCount.
    for (qsizetype at = 0; at < sound.size(); at += 120)
        lines += sound.mid(at, 120) + "\r\n";
    test::writeFile(file("crlf/EB130609"), lines);
    // A name that breaks the CMS naming rule, for the not-a-CMS-file rows.
    test::writeFile(file("README.txt"), "not a CMS file\n");
}

void TstNorvaCms::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // An empty out or err means that stream's content is not checked, except for the rules
    // commands() applies by status.
    QTest::addColumn<QString>("out");  // a line the output must hold
    QTest::addColumn<QString>("err");

    const auto row = [](const char *tag, std::initializer_list<const char *> arguments, int status, const char *out,
                        const char *err) {
        QTest::newRow(tag) << words(arguments) << status << QString::fromUtf8(out) << QString::fromUtf8(err);
    };
    // Status 0 means every file passed; 1 means a file had problems or could not be handled; 2
    // means the command line itself was wrong.
    row("sound file passes", {"validate", "EB130609"}, 0, "EB130609: 정상", "");
    row("account's organisation", {"validate", "--org", "9912345678", "EB130609"}, 0, "EB130609: 정상", "");
    // With a different --org, the header's organisation code is reported as a problem of record 1.
    row("another organisation", {"validate", "--org", "9900000001", "EB130609"}, 1,
        "  1번 레코드 기관코드 : 9912345678 (올바른 값 : 9900000001)", "");
    // EB210609 claims 4 in its trailer while it holds 3 data records, so the run fails even though
    // EB130609 is sound.
    row("one bad file among good", {"validate", "EB130609", "EB210609"}, 1,
        "  5번 레코드 총건수 : 00000004 (올바른 값 : 00000003)", "");
    // A fault where the record's layout is our assumption is told, and the file passes.
    row("a note only", {"validate", "notes/EB210609"}, 0,
        "  3번 레코드 출금의뢰금액 : 00000000200O0 (올바른 값 : 숫자 13자리)", "");
    // A missing file fails the run; the good file is still reported on standard output, and the
    // system's reason goes to the error stream.
    row("missing file", {"validate", "EB130609", "EB120101"}, 1, "EB130609: 정상",
        "EB120101: 파일을 읽을 수 없습니다 (No such file or directory)");
    row("not a CMS file", {"validate", "README.txt"}, 1,
        "README.txt: CMS 파일이 아닙니다. CMS 파일명(EB + 업무구분 2자리 + 월일 4자리)이 아닙니다.", "");
    row("inspect", {"inspect", "EB210609"}, 0,
        "  트레일러: 총건수 4, 전액출금건수 3, 전액출금금액 60,000, 부분출금건수 0, 부분출금금액 0", "");
    row("inspect date and count", {"inspect", "EB130609"}, 0, "  레코드 수: 5 (데이터 3건)", "");
    // Without a trailer the header's date would be shown as the count.
    row("inspect a header alone", {"inspect", "header-only/EB130609"}, 1, "",
        "header-only/EB130609: 트레일러 합계를 보일 수 없습니다. 헤더(H)로 시작하여 트레일러(T)로 끝나지 않습니다 (레코드 1개).");
    row("help", {"--help"}, 0, "사용법:", "");
    row("help of a command", {"workbook", "--help"}, 0, "사용법: norvacms workbook EB11FILE --org CODE [-o OUT]", "");
    // The version line includes the project version given to the build.
    row("version", {"--version"}, 0, "norvacms (NorvaFileManager) " NORVA_PROJECT_VERSION, "");
    row("no command", {}, 2, "", "norvacms: 명령이 없습니다.");
    row("unknown command", {"check", "EB130609"}, 2, "", "norvacms: 알 수 없는 명령입니다: check");
    row("no files", {"validate", "--json"}, 2, "", "norvacms: 파일이 없습니다.");
    // --org belongs to validate and workbook only, so inspect rejects it as unknown.
    row("option of another command", {"inspect", "--org", "99", "EB130609"}, 2, "", "norvacms: 알 수 없는 옵션입니다: --org");
    row("option without its value", {"workbook", "EB110609", "--org"}, 2, "", "norvacms: --org 옵션에 값이 없습니다.");
    row("workbook without organisation", {"workbook", "EB110609"}, 2, "",
        "norvacms: workbook 명령에는 --org CODE 가 필요합니다.");
    row("workbook of two files", {"workbook", "EB110609", "EB130609", "--org", "9912345678"}, 2, "",
        "norvacms: workbook 명령은 EB11 파일 하나를 받습니다.");
    // Status 1, not 2: the arguments are well formed, but the file is of the wrong type.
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
    // Output is split at newlines and matched as whole lines, so a row that holds only part of a
    // line fails.
    if (!out.isEmpty())
        QVERIFY2(run.text().split(u'\n').contains(out), qPrintable(run.text()));
    if (!err.isEmpty())
        QVERIFY2(run.err.split(u'\n').contains(err), qPrintable(run.err));
    // This is what makes the header-alone row prove that no header field is printed as a trailer
    // total.
    if (status == 1 && out.isEmpty())
        QVERIFY2(!run.text().contains(QStringLiteral("총건수")), qPrintable(run.text()));
    // Usage errors write nothing to standard output and always end the error stream with the
    // pointer to --help.
    if (status == 2) {
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.endsWith(QStringLiteral("norvacms --help 로 사용법을 볼 수 있습니다.\n")));
    }
}

void TstNorvaCms::unreadableFilesSayWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("EB120101") << QStringLiteral("No such file or directory");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("Is a directory");
    // A FIFO gets the program's own reason rather than a system error, because it is never opened.
    QTest::newRow("FIFO") << QStringLiteral("EB130101") << QStringLiteral("이름 있는 파이프(FIFO)이므로 읽지 않습니다");
    QTest::newRow("no permission") << QStringLiteral("EB130102") << QStringLiteral("Permission denied");
    QTest::newRow("dangling link") << QStringLiteral("EB130103")
                                   << QStringLiteral("링크가 가리키는 파일이 없습니다: gone/EB130103");
}

// Each way a file cannot be read is told with its own reason (the system's words where it has them), and
// nothing waits: a FIFO is not opened for reading.
void TstNorvaCms::unreadableFilesSayWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Others get read and search rights on the folder, so a program run as nobody can reach the
    // entries, and each refusal comes only from what the row sets up.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(test::makeFifo(dir.filePath(QStringLiteral("EB130101"))));
    // The FIFO is readable, so a program that opened it would block waiting for a writer, and the
    // 10-second wait below would fail the row.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("EB130101")), QFile::ReadOwner | QFile::ReadOther));
    test::writeFile(dir.filePath(QStringLiteral("EB130102")), test::soundCmsFile(QStringLiteral("EB130102"), 1));
    // Removing every permission makes an ordinary user get Permission denied.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("EB130102")), {}));
    // A relative link target that does not exist in the folder.
    QVERIFY(QFile::link(QStringLiteral("gone/EB130103"), dir.filePath(QStringLiteral("EB130103"))));

    // Permissions do not stop root: the program then runs as an ordinary user.
    QStringList command{program(), QStringLiteral("validate"), name};
    // runuser needs root; as root, file permissions would not apply, so the program runs as nobody
    // instead.
    if (::geteuid() == 0)
        command = QStringList{QStringLiteral("/usr/sbin/runuser"), QStringLiteral("-u"), QStringLiteral("nobody"),
                              QStringLiteral("--")} + command;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // takeFirst splits the list into the program to start and its arguments, whichever of the two
    // forms the list has.
    process.start(command.takeFirst(), command);
    QVERIFY(process.waitForFinished(10'000));
    QCOMPARE(process.exitCode(), 1);
    // The whole error stream must be exactly this one line, with the reason in parentheses.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), name + QStringLiteral(": 파일을 읽을 수 없습니다 (") + reason + QStringLiteral(")\n"));
}

void TstNorvaCms::standardInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");  // a line of standard output or of the error stream
    // input names a file in m_dir that cat feeds in; in the output, that file is called "-".
    QTest::newRow("validate") << words({"validate", "-"}) << QStringLiteral("EB130609") << 0 << QStringLiteral("-: 정상");
    QTest::newRow("validate with a problem") << words({"validate", "--org", "9900000001", "-"}) << QStringLiteral("EB130609")
                                             << 1 << QStringLiteral("  1번 레코드 기관코드 : 9912345678 (올바른 값 : 9900000001)");
    QTest::newRow("inspect") << words({"inspect", "-"}) << QStringLiteral("EB210609") << 0
                             << QStringLiteral("  트레일러: 총건수 4, 전액출금건수 3, 전액출금금액 60,000, 부분출금건수 0, 부분출금금액 0");
    QTest::newRow("inspect a header alone") << words({"inspect", "-"}) << QStringLiteral("header-only/EB130609") << 1
                                            << QStringLiteral("-: 트레일러 합계를 보일 수 없습니다. 헤더(H)로 시작하여 트레일러(T)로 끝나지 않습니다 (레코드 1개).");
    // The workbook from a pipe lands under the -o name, in the working directory.
    QTest::newRow("workbook") << words({"workbook", "-", "--org", "9912345678", "-o", "from-pipe.xls"})
                              << QStringLiteral("EB110609") << 0
                              << QStringLiteral("from-pipe.xls: 총 2건 중 2건의 엑셀화일 생성을 완료했습니다.");
    QTest::newRow("workbook of another type") << words({"workbook", "-", "--org", "9912345678"}) << QStringLiteral("EB130609")
                                              << 1 << QStringLiteral("-: EB11 파일(EB11 + 월일 4자리)이 아닙니다.");
    // README.txt has no CMS name in its header, so the error says that in place of the file-name
    // rule.
    QTest::newRow("no CMS file name in the header") << words({"validate", "-"}) << QStringLiteral("README.txt") << 1
                                                    << QStringLiteral("-: CMS 파일이 아닙니다. 표준입력의 헤더 레코드에 CMS 파일명(20번째 바이트부터 8바이트)이 없습니다.");
}

// "-" reads standard input, as a pipe gives it: the file name comes from the header.
void TstNorvaCms::standardInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(int, status);
    QFETCH(QString, line);
    // cat's output is chained into norvacms's input, so the program reads a real pipe rather than
    // a file.
    QProcess cat;
    QProcess process;
    // The chain must be set before either process starts.
    cat.setStandardOutputProcess(&process);
    cat.start(QStringLiteral("cat"), {m_dir.filePath(input)});
    process.setWorkingDirectory(m_dir.path());  // where a workbook lands
    process.start(program(), arguments);
    QVERIFY(process.waitForFinished(10'000));
    QVERIFY(cat.waitForFinished(10'000));
    QCOMPARE(process.exitCode(), status);
    // Both streams are searched together, because the expected line is on standard output in some
    // rows and on the error stream in others.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).split(u'\n');
    QVERIFY2(lines.contains(line), qPrintable(lines.join(u'\n')));
}

void TstNorvaCms::fullOutputFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("validate") << words({"validate", "EB130609"});
    QTest::newRow("inspect as JSON") << words({"inspect", "--json", "EB130609"});
    QTest::newRow("workbook to standard output") << words({"workbook", "EB110609", "--org", "9912345678", "-o", "-"});
    QTest::newRow("version") << words({"--version"});
    QTest::newRow("help") << words({"--help"});
}

// Output that never arrives is a failure, not a success.
void TstNorvaCms::fullOutputFails()
{
    QFETCH(QStringList, arguments);
    // /dev/full opens normally but fails every write with ENOSPC, so each command must check its
    // final write.
    const Run run = norvacms(arguments, {{}, QStringLiteral("/dev/full")});
    // Even --version and --help, which otherwise succeed, must exit with 1 here.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.endsWith(QStringLiteral("norvacms: 출력을 쓸 수 없습니다 (No space left on device)\n")), qPrintable(run.err));
}

void TstNorvaCms::jsonHasOneShape_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("keys");
    // Keys are listed in sorted order, as QJsonObject::keys() returns them.
    QTest::newRow("validate") << QStringLiteral("validate")
                              << words({"checkedToTheEnd", "file", "noteCount", "notes", "passed", "problemCount", "problems",
                                        "reason", "records", "status", "type"});
    QTest::newRow("inspect") << QStringLiteral("inspect")
                             << words({"dataRecords", "file", "fileDate", "reason", "recordLength", "records", "status",
                                       "totals", "type"});
}

// Every outcome, from a sound file to one that cannot be read, is an object with the same keys.
void TstNorvaCms::jsonHasOneShape()
{
    QFETCH(QString, command);
    QFETCH(QStringList, keys);
    // One file for each outcome: a pass, problems, a pass with a note, not a CMS file, and
    // missing.
    const Run run = norvacms({command, QStringLiteral("--json"), QStringLiteral("EB130609"), QStringLiteral("EB210609"),
                              QStringLiteral("notes/EB210609"), QStringLiteral("README.txt"), QStringLiteral("EB120101")});
    QCOMPARE(run.status, 1);
    const QJsonArray files = QJsonDocument::fromJson(run.out).array();
    // One object for each named file, in argument order, including the file that could not be
    // read.
    QCOMPARE(files.size(), 5);
    QStringList statuses;
    for (const QJsonValue &file : files) {
        QCOMPARE(file.toObject().keys(), keys);
        statuses << file[QStringLiteral("status")].toString();
    }
    // inspect reports "read" for both broken files because reading them works; only validate
    // judges their content.
    const QStringList expected = command == u"validate" ? words({"passed", "problems", "passed", "notCms", "unreadable"})
                                                        : words({"read", "read", "read", "notCms", "unreadable"});
    QCOMPARE(statuses, expected);
    // The reason in JSON has no file name in front of it, unlike the text on the error stream.
    QCOMPARE(files[4][QStringLiteral("reason")].toString(), QStringLiteral("파일을 읽을 수 없습니다 (No such file or directory)"));
}

// Beside the Korean texts, each problem names its field and kind by stable keys a script can test.
void TstNorvaCms::validateJsonNamesFieldsAndKinds()
{
    const Run run = norvacms({QStringLiteral("validate"), QStringLiteral("--json"), QStringLiteral("EB210609"),
                              QStringLiteral("notes/EB210609")});
    QCOMPARE(run.status, 1);
    const QJsonArray files = QJsonDocument::fromJson(run.out).array();
    // EB210609 has exactly one problem: the trailer count in record 5.
    QCOMPARE(files[0][QStringLiteral("problemCount")].toInt(), 1);
    QCOMPARE(files[0][QStringLiteral("problems")][0].toObject(),
             (QJsonObject{{QStringLiteral("record"), 5},
                          {QStringLiteral("field"), QStringLiteral("총건수")},
                          {QStringLiteral("fieldKey"), QStringLiteral("totalCount")},
                          {QStringLiteral("kind"), QStringLiteral("totals")},
                          {QStringLiteral("found"), QStringLiteral("00000004")},
                          {QStringLiteral("expected"), QStringLiteral("00000003")},
                          {QStringLiteral("text"), QStringLiteral("5번 레코드 총건수 : 00000004 (올바른 값 : 00000003)")}}));
    const QJsonObject noted = files[1].toObject();
    // A note does not fail the file: passed stays true while noteCount counts the note.
    QCOMPARE(noted[QStringLiteral("passed")].toBool(), true);
    QCOMPARE(noted[QStringLiteral("noteCount")].toInt(), 1);
    QCOMPARE(noted[QStringLiteral("notes")][0][QStringLiteral("fieldKey")].toString(), QStringLiteral("amount"));
    QCOMPARE(noted[QStringLiteral("notes")][0][QStringLiteral("kind")].toString(), QStringLiteral("format"));
}

void TstNorvaCms::inspectJson()
{
    const Run run = norvacms({QStringLiteral("inspect"), QStringLiteral("--json"), QStringLiteral("EB130609")});
    QCOMPARE(run.status, 0);
    const QJsonObject facts = QJsonDocument::fromJson(run.out).array()[0].toObject();
    QCOMPARE(facts[QStringLiteral("status")].toString(), QStringLiteral("read"));
    QCOMPARE(facts[QStringLiteral("type")].toString(), QStringLiteral("EB13"));
    QCOMPARE(facts[QStringLiteral("fileDate")].toString(), QStringLiteral("20270609"));
    QCOMPARE(facts[QStringLiteral("dataRecords")].toInt(), 3);
    // totals[0] is the trailer's total count, equal to the three data records.
    QCOMPARE(facts[QStringLiteral("totals")][0].toObject(),
             (QJsonObject{{QStringLiteral("field"), QStringLiteral("총건수")},
                          {QStringLiteral("fieldKey"), QStringLiteral("totalCount")},
                          {QStringLiteral("value"), QStringLiteral("00000003")}}));
}

// The companion writes exactly what the transmission window's export writes for the same file.
void TstNorvaCms::workbookHasTheProgramsBytes()
{
    const Run run = norvacms({QStringLiteral("workbook"), QStringLiteral("EB110609"), QStringLiteral("--org"),
                              QStringLiteral("9912345678"), QStringLiteral("-o"), QStringLiteral("EB110609.xls")});
    // The error stream is compared before the status, so a failing run shows its message in the
    // comparison.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.text(), QStringLiteral("EB110609.xls: 총 2건 중 2건의 엑셀화일 생성을 완료했습니다.\n"));

    SessionState session;
    session.OrgCode = QStringLiteral("9912345678");
    // The library export writes into an excel subfolder of ExcelFolder, which is where the listing
    // below looks.
    session.ExcelFolder = m_dir.filePath(QStringLiteral("program"));
    test::ScriptedPrompt prompt;
    test::TestAppControl appControl;
    SystemClock clock;
    test::NoLauncher launcher;
    // The same EB11 file and organisation code as the command above, exported in-process.
    QVERIFY(Eb11Workbook({session, prompt, appControl, clock, launcher}).ExportEb11Workbook(file("EB110609"), QStringLiteral("EB110609")));
    const QFileInfoList written = QDir(session.ExcelFolder + QStringLiteral("/excel")).entryInfoList(QDir::Files);
    // Exactly one file is written, so front() is the workbook.
    QCOMPARE(written.size(), 1);
    QCOMPARE(test::readFile(file("EB110609.xls")), test::readFile(written.front().filePath()));
}

// "-o -" puts the workbook on standard output (and makes no file named "-"); what is said goes to the
// error stream.
void TstNorvaCms::workbookToStandardOutput()
{
    const QStringList arguments{QStringLiteral("workbook"), QStringLiteral("EB110609"), QStringLiteral("--org"),
                                QStringLiteral("9912345678"), QStringLiteral("-o")};
    const Run toFile = norvacms(arguments + QStringList{QStringLiteral("to-file.xls")});
    QCOMPARE(toFile.status, 0);
    const Run toStandardOutput = norvacms(arguments + QStringList{QStringLiteral("-")});
    QCOMPARE(toStandardOutput.status, 0);
    // The bytes on standard output must equal the file that -o to-file.xls wrote.
    QCOMPARE(toStandardOutput.out, test::readFile(file("to-file.xls")));
    QCOMPARE(toStandardOutput.err, QStringLiteral("-: 총 2건 중 2건의 엑셀화일 생성을 완료했습니다.\n"));
    QVERIFY(!QFileInfo::exists(file("-")));
    // And the EB11 file from standard input: the name comes from its header.
    const Run fromStandardInput = norvacms({QStringLiteral("workbook"), QStringLiteral("-"), QStringLiteral("--org"),
                                            QStringLiteral("9912345678"), QStringLiteral("-o"), QStringLiteral("-")},
                                           {file("EB110609"), {}});
    QCOMPARE(fromStandardInput.status, 0);
    QCOMPARE(fromStandardInput.out, test::readFile(file("to-file.xls")));
    // No hidden .norvacms-* working folder may be left in the working directory after these runs.
    QVERIFY(m_dir.entryList({QStringLiteral(".norvacms-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// A stop is told, the partial workbook still lands under the program's own name, and nothing is left behind.
void TstNorvaCms::workbookOfAnotherOrganisation()
{
    // An absolute path with a different organisation code and no -o, so the program chooses the
    // output name.
    const Run run = norvacms({QStringLiteral("workbook"), file("EB110609"), QStringLiteral("--org"), QStringLiteral("9900000001")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("변환 중단: 이용기관코드가 다른파일입니다.(처리불가능)")), qPrintable(run.err));
    // The default name has a suffix after EB110609, so one match of the pattern is the partial
    // workbook.
    const QStringList made = m_dir.entryList({QStringLiteral("EB110609_*.xls")}, QDir::Files);
    QCOMPARE(made.size(), 1);
    // The -1 in the completion line on standard output marks the stop.
    QVERIFY(run.text().contains(QStringLiteral("총 2건 중 -1건")));
    QVERIFY(m_dir.entryList({QStringLiteral(".norvacms-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

void TstNorvaCms::workbookIntoWhatTheUserNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file") << QStringLiteral("link");
    QTest::newRow("link that leads nowhere yet") << QStringLiteral("dangling link");
    QTest::newRow("named pipe") << QStringLiteral("fifo");
    QTest::newRow("character device") << QStringLiteral("device");
}

// What the user named stays what it was: a link stays a link (the file it leads to gets the workbook), a
// pipe gets the bytes as a stream, a device node is written into and never deleted.
void TstNorvaCms::workbookIntoWhatTheUserNamed()
{
    QFETCH(QString, kind);
    const QStringList arguments{QStringLiteral("workbook"), QStringLiteral("EB110609"), QStringLiteral("--org"),
                                QStringLiteral("9912345678"), QStringLiteral("-o")};
    // A reference workbook is first written to a plain file; each kind must receive these same
    // bytes.
    QVERIFY(norvacms(arguments + QStringList{QStringLiteral("plain.xls")}).status == 0);
    const QByteArray workbook = test::readFile(file("plain.xls"));
    QVERIFY(!workbook.isEmpty());
    QTemporaryDir place;
    const QString named = place.filePath(QStringLiteral("named.xls"));
    const QString behind = place.filePath(QStringLiteral("behind.xls"));
    const std::filesystem::path namedPath(QFile::encodeName(named).toStdString());

    if (kind == u"link" || kind == u"dangling link") {
        // Only the first kind has an existing target, whose older content must be replaced. The
        // dangling link's target is created by the write.
        if (kind == u"link")
            test::writeFile(behind, "an older workbook");
        QVERIFY(QFile::link(behind, named));
        const Run run = norvacms(arguments + QStringList{named});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // The link must remain a link after the write, and its target must hold the workbook.
        QVERIFY(QFileInfo(named).isSymLink());
        QCOMPARE(test::readFile(behind), workbook);
    } else if (kind == u"fifo") {
        QVERIFY(test::makeFifo(named));
        QProcess writer;
        writer.setWorkingDirectory(m_dir.path());
        // The writer is started before the FIFO is opened for reading, because opening blocks
        // until a writer comes; a call to norvacms() here would never return.
        writer.start(program(), arguments + QStringList{named});
        QFile reader(named);
        QVERIFY(reader.open(QIODevice::ReadOnly));  // waits for the writer
        // readAll returns once the program closes its end of the FIFO.
        const QByteArray streamed = reader.readAll();
        QVERIFY(writer.waitForFinished(60'000));
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(streamed, workbook);
        // The FIFO itself must still be there afterwards, not replaced by a regular file.
        QVERIFY(std::filesystem::is_fifo(namedPath));
    } else {
        // A null device of the test's own: a fault here deletes this node, not the system's /dev/null.
        if (::geteuid() != 0 || ::mknod(QFile::encodeName(named).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
        // Runs without root, or a failed mknod, skip this row before the program is started.
        const Run run = norvacms(arguments + QStringList{named});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // The node must still be a character device, written into rather than replaced.
        QVERIFY(std::filesystem::is_character_file(namedPath));
    }
    // Every kind must leave no hidden temporary file next to the named output.
    QVERIFY(QDir(place.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// Records with CR LF after each: validate and inspect both find a CMS file with problems, count the same
// records, and print every problem on one line.
void TstNorvaCms::lineEndsGiveOneJudgementAndCount()
{
    const Run validate = norvacms({QStringLiteral("validate"), QStringLiteral("crlf/EB130609")});
    QCOMPARE(validate.status, 1);
    // In 120-byte steps, each record after the header starts two bytes further back in the file,
    // so the serial fields show the CR LF at growing offsets. The 13 problems are the file size,
    // three in each of records 2 to 4, and three in record 5. Record 5's serial number is a note
    // and is listed after the notes line without being counted.
    QCOMPARE(validate.text(), QStringLiteral(
        "crlf/EB130609: 오류 13건\n"
        "  파일 전체 파일크기 : 610바이트 (올바른 값 : 120바이트의 배수)\n"
        "  2번 레코드 구분코드 : (공백) (올바른 값 : R (데이터))\n"
        "  2번 레코드 일련번호 : \\nR000000 (올바른 값 : 숫자 8자리)\n"
        "  2번 레코드 기관코드 : 0199123456 (올바른 값 : 9912345678)\n"
        "  3번 레코드 구분코드 : (공백) (올바른 값 : R (데이터))\n"
        "  3번 레코드 일련번호 :  \\r\\nR0000 (올바른 값 : 숫자 8자리)\n"
        "  3번 레코드 기관코드 : 0002991234 (올바른 값 : 9912345678)\n"
        "  4번 레코드 구분코드 : (공백) (올바른 값 : R (데이터))\n"
        "  4번 레코드 일련번호 :    \\r\\nR00 (올바른 값 : 숫자 8자리)\n"
        "  4번 레코드 기관코드 : 0000039912 (올바른 값 : 9912345678)\n"
        "  5번 레코드 구분코드 : (공백) (올바른 값 : T (트레일러))\n"
        "  5번 레코드 총건수 : (공백) (올바른 값 : 숫자 8자리)\n"
        "  5번 레코드 신규+변경+해지+임의해지건수 : 6 (올바른 값 : 3)\n"
        "  참고 1건 (금결원 형식에서 자리를 추정한 항목이라 오류로 세지 않았습니다)\n"
        "  5번 레코드 일련번호 :      \\r\\nT (올바른 값 : 숫자 8자리)\n"));
    // inspect refuses the same file because its last record does not begin with T, and it counts
    // five records, as validate does.
    const Run inspect = norvacms({QStringLiteral("inspect"), QStringLiteral("crlf/EB130609")});
    QCOMPARE(inspect.status, 1);
    QCOMPARE(inspect.err, QStringLiteral("crlf/EB130609: 트레일러 합계를 보일 수 없습니다. 헤더(H)로 시작하여 트레일러(T)로 "
                                         "끝나지 않습니다 (레코드 5개).\n"));
    // In JSON, both commands give the same status, "problems", and the same count of 5 records.
    for (const QString &command : {QStringLiteral("validate"), QStringLiteral("inspect")}) {
        const Run json = norvacms({command, QStringLiteral("--json"), QStringLiteral("crlf/EB130609")});
        const QJsonObject facts = QJsonDocument::fromJson(json.out).array()[0].toObject();
        QCOMPARE(facts[QStringLiteral("status")].toString(), QStringLiteral("problems"));
        QCOMPARE(facts[QStringLiteral("records")].toInt(), 5);
    }
}

// Runs with a QCoreApplication, because no window is needed.
QTEST_GUILESS_MAIN(TstNorvaCms)
#include "tst_norvacms.moc"
