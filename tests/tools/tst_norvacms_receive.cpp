// norvacms receive run as a timer runs it: its login file, the program's lock, the business-day
// calendar and the log it writes, against the test database and the test centre. The server's date is the
// test's own (every connection of the service account starts with its clock set), so the receive runs the
// same on any day.
#include "CentreAdmin.h"
#include "CentreFixture.h"
#include "CmsRecords.h"
#include "platform/SingleInstance.h"
#include "support/AdminDatabase.h"
#include "support/BuiltPrograms.h"
#include "support/SpecialFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <filesystem>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

using namespace norva;

namespace {

struct Run {
    int status = -1;
    QStringList out;
    QStringList err;
};

// Monday 14 December 2026, a business day: the receive period runs from 30 November to 15 December.
const QDateTime kBusinessDay(QDate(2026, 12, 14), QTime(3, 30));
// Christmas, a Friday: a holiday only by orusystem.holiday.
const QDateTime kHoliday(QDate(2026, 12, 25), QTime(3, 30));

const QByteArray kWorkbookEnd("</TABLE>\r\n</BODY>\r\n</HTML>\r\n");

}  // namespace

class TstNorvaCmsReceive : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loginFileRefused_data();
    void loginFileRefused();
    void loginFileOfAnotherUser();
    void programAlreadyRunning();
    void wrongPasswordFails();
    void holidayReceivesNothing();
    void businessDayReceivesWaitingFiles();
    void moduleFailureIsAnError();
    void killedReceiveIsFinishedByTheNext_data();
    void killedReceiveIsFinishedByTheNext();

private:
    Run receive(const QStringList &extra = {}, const QStringList &environment = {});
    QProcessEnvironment receiveEnvironment(const QStringList &environment = {}) const;
    QString writeLogin(const QByteArray &content, QFile::Permissions permissions);
    void setServerClock(const QDateTime &now);
    void offer(const QString &name, const QDate &date, int records, const QString &status);
    QString dataPath(const QString &relative) const { return m_env->paths().dataRoot + relative; }
    bool lockLeft() const;

    std::unique_ptr<test::CentreFixture> m_centre;
    std::unique_ptr<test::TestEnvironment> m_env;
    qsizetype m_callsBefore = 0;
    test::AdminDatabase m_admin;
};

void TstNorvaCmsReceive::init()
{
    m_centre = std::make_unique<test::CentreFixture>();
    m_env = std::make_unique<test::TestEnvironment>();
    m_env->setServiceValue(QStringLiteral("Kftc"), QStringLiteral("ModulePath"), test::CentreFixture::libraryPath());
    m_callsBefore = m_centre->centre().calls().size();
    setServerClock(kBusinessDay);
}

void TstNorvaCmsReceive::cleanup()
{
    QCOMPARE(m_admin.exec({QStringLiteral("set global init_connect=''")}), QString());
    QVERIFY2(!lockLeft(), "the program's lock outlived the receive");
}

// Every new session of the service account (the administrator's are exempt) sees `now` as the server's
// time. Database suites run one at a time, so no other suite meets this clock.
void TstNorvaCmsReceive::setServerClock(const QDateTime &now)
{
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(m_admin.exec({QStringLiteral("set global init_connect='set timestamp=unix_timestamp(''") + stamp +
                           QStringLiteral("'')'")}),
             QString());
}

void TstNorvaCmsReceive::offer(const QString &name, const QDate &date, int records, const QString &status)
{
    QCOMPARE(kftccentre::offerFile(m_centre->centre(), name,
                                   kftccentre::buildFile(name, date, QStringLiteral("9912345678"), records), status),
             QString());
}

// The lock of the program's settings folder, kept in the runtime folder; nothing is left in the settings
// folder either.
bool TstNorvaCmsReceive::lockLeft() const
{
    const QString lock = SingleInstance(m_env->paths().userConfigDir).lockPath();
    if (!lock.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/'))
        qFatal("the lock is not in the runtime folder: %s", qPrintable(lock));
    return QFile::exists(lock) ||
           !QDir(m_env->paths().userConfigDir).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden).isEmpty();
}

QProcessEnvironment TstNorvaCmsReceive::receiveEnvironment(const QStringList &environment) const
{
    const PlatformPaths &paths = m_env->paths();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("JOURNAL_STREAM"));
    env.remove(QStringLiteral("CREDENTIALS_DIRECTORY"));
    env.insert(QStringLiteral("NORVA_APP_FOLDER"), paths.appFolder);
    env.insert(QStringLiteral("NORVA_DATA_ROOT"), paths.dataRoot);
    env.insert(QStringLiteral("NORVA_CONFIG_HOME"), paths.userConfigDir);
    env.insert(QStringLiteral("NORVA_MACHINE_CONFIG"), paths.machineConfigDir);
    for (const QString &variable : environment)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return env;
}

Run TstNorvaCmsReceive::receive(const QStringList &extra, const QStringList &environment)
{
    QProcess process;
    process.setProcessEnvironment(receiveEnvironment(environment));
    process.start(test::BuiltProgram(QStringLiteral("norvacms")), QStringList{QStringLiteral("receive")} + extra);
    process.waitForFinished(60'000);
    const auto lines = [](const QByteArray &bytes) { return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts); };
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            lines(process.readAllStandardOutput()), lines(process.readAllStandardError())};
}

// The login file in its default place, the user's settings folder.
QString TstNorvaCmsReceive::writeLogin(const QByteArray &content, QFile::Permissions permissions)
{
    QFile file(m_env->paths().userConfigDir + QStringLiteral("/receive-login"));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the login file");
    file.close();
    file.setPermissions(permissions);
    return file.fileName();
}

void TstNorvaCmsReceive::loginFileRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("permissions");
    QTest::addColumn<QString>("reason");
    const int ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QTest::newRow("readable by others") << QByteArray("id=demo\npassword=demo1234\n")
                                        << (ownerOnly | QFile::ReadGroup | QFile::ReadOther)
                                        << QStringLiteral(": 다른 사용자도 읽을 수 있는 파일입니다 (chmod 600 으로 권한을 줄이십시오)");
    QTest::newRow("writable by the group") << QByteArray("id=demo\npassword=demo1234\n") << (ownerOnly | QFile::WriteGroup)
                                           << QStringLiteral(": 다른 사용자도 읽을 수 있는 파일입니다 (chmod 600 으로 권한을 줄이십시오)");
    QTest::newRow("no password") << QByteArray("id=demo\n") << ownerOnly << QString();
}

void TstNorvaCmsReceive::loginFileRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(int, permissions);
    QFETCH(QString, reason);
    const QString path = writeLogin(content, QFile::Permissions(permissions));
    const Run run = receive();
    QCOMPARE(run.status, 2);
    const QString expected = reason.isEmpty()
                                 ? QStringLiteral("로그인 파일에 id=… 와 password=… 줄이 있어야 합니다: ") + path
                                 : QStringLiteral("로그인 파일을 사용할 수 없습니다: ") + path + reason;
    QCOMPARE(run.err, QStringList{expected});
    QVERIFY(m_centre->centre().calls().mid(m_callsBefore).isEmpty());
}

// Even with mode 600 the file must be the user's own: root reading a file another user could change is refused.
void TstNorvaCmsReceive::loginFileOfAnotherUser()
{
    const passwd *nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        QSKIP("needs root and the user nobody to give the file away");
    const QString path = writeLogin("id=demo\npassword=demo1234\n", QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    const Run run = receive();
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QStringList{QStringLiteral("로그인 파일을 사용할 수 없습니다: ") + path
                                  + QStringLiteral(": 이 사용자의 파일이 아닙니다")});
}

// The program (and with it any transmission window) holds the per-user lock: the receive leaves KFTC alone.
void TstNorvaCmsReceive::programAlreadyRunning()
{
    writeLogin("id=demo\npassword=demo1234\n", QFile::ReadOwner | QFile::WriteOwner);
    SingleInstance program(m_env->paths().userConfigDir);
    QVERIFY(program.acquire());
    const Run run = receive();
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringList{QStringLiteral("프로그램(또는 다른 자동 수신)이 실행 중이므로 수신하지 않습니다. "
                                                 "프로그램의 금결원 송수신 화면에서 수신하거나 프로그램을 닫은 뒤 다시 "
                                                 "실행하십시오.")});
    QVERIFY(m_centre->centre().calls().mid(m_callsBefore).isEmpty());
}

void TstNorvaCmsReceive::wrongPasswordFails()
{
    const QString login = m_env->root() + QStringLiteral("/login");
    QFile file(login);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("id=demo\npassword=wrong\n");
    file.close();
    file.setPermissions(QFile::ReadOwner);
    const Run run = receive({QStringLiteral("--credentials"), login});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringList{QStringLiteral("비밀번호가 일치 하지 않습니다.")});
}

// A holiday of the calendar table on a weekday: nothing is asked of KFTC, and that is no failure. Under
// systemd every line carries its priority for the journal.
void TstNorvaCmsReceive::holidayReceivesNothing()
{
    setServerClock(kHoliday);
    offer(QStringLiteral("EB221224"), QDate(2026, 12, 24), 3, QStringLiteral("06"));
    writeLogin("id=demo\npassword=demo1234\n", QFile::ReadOwner | QFile::WriteOwner);
    const Run run = receive({}, {QStringLiteral("JOURNAL_STREAM=8:1234")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, (QStringList{QStringLiteral("<6>자동 수신을 시작합니다. 로그인 ID demo"),
                                   QStringLiteral("<6>2026-12-25은(는) 휴일이므로 수신하지 않습니다.")}));
    QVERIFY(run.err.isEmpty());
    QVERIFY(m_centre->centre().calls().mid(m_callsBefore).isEmpty());
}

// The whole log of a receive under systemd, as the journal keeps it: progress at priority 6, the workbook's
// question answered No at 5.
void TstNorvaCmsReceive::businessDayReceivesWaitingFiles()
{
    offer(QStringLiteral("EB221211"), QDate(2026, 12, 11), 3, QStringLiteral("06"));
    offer(QStringLiteral("EB111208"), QDate(2026, 12, 8), 2, QStringLiteral("09"));
    writeLogin("id=demo\npassword=demo1234\n", QFile::ReadOwner | QFile::WriteOwner);
    const Run run = receive({}, {QStringLiteral("JOURNAL_STREAM=8:1234")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, (QStringList{
                          QStringLiteral("<6>자동 수신을 시작합니다. 로그인 ID demo"),
                          QStringLiteral("<6>금결원 송수신 초기화중입니다."),
                          QStringLiteral("<6>수신파일내역 새로고침 중입니다."),
                          QStringLiteral("<6>파일 수신 가능내역 조회 중입니다."),
                          QStringLiteral("<6>EB221211 파일수신 중입니다."),
                          QStringLiteral("<6>파일 수신 가능내역 조회 중입니다."),
                          QStringLiteral("<6>EB111208 기간 만료된 파일수신 중입니다."),
                          QStringLiteral("<6>Excel 화일을 생성하고 있습니다."),
                          QStringLiteral("<5>질문: 총 2건 중 2건의 엑셀화일 생성을 완료했습니다. / 엑셀화일을 열어보시겠습니까? "
                                         "→ 아니오 (자동 응답)"),
                          QStringLiteral("<6>수신파일내역 새로고침 중입니다."),
                          QStringLiteral("<6>EB221211 파일을 수신했습니다."),
                          QStringLiteral("<6>EB111208 파일을 수신했습니다."),
                          QStringLiteral("<6>수신을 마쳤습니다. 수신한 파일 2개"),
                      }));
    QVERIFY(run.err.isEmpty());
    QVERIFY(QFile::exists(dataPath(QStringLiteral("fenwacms/demo/EB22/EB221211"))));
    QVERIFY(QFile::exists(dataPath(QStringLiteral("orusystem/fileback/demo/EB11/ExpiredEB11/ExpiredEB111208"))));
}

// A module failure is an error line (priority 3) with the error dialog's text, and the receive says that it
// did not finish.
void TstNorvaCmsReceive::moduleFailureIsAnError()
{
    offer(QStringLiteral("EB221211"), QDate(2026, 12, 11), 3, QStringLiteral("06"));
    QVERIFY(m_centre->centre().injectFailure(QStringLiteral("CP_GetCMSFile"), {5, QStringLiteral("센터 장애")}));
    writeLogin("id=demo\npassword=demo1234\n", QFile::ReadOwner | QFile::WriteOwner);
    const Run run = receive({}, {QStringLiteral("JOURNAL_STREAM=8:1234")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, (QStringList{QStringLiteral("<3>에러가 발생하였습니다. 1599-0101 연락 바랍니다. / 작업명 : [EB221211] 파일수신 / "
                                                  "에러코드 : 5 / 에러메세지 : 센터 장애"),
                                   QStringLiteral("<3>수신을 마치지 못했습니다. 위의 메시지를 확인하고 금결원 송수신 화면에서 다시 "
                                                  "수신하십시오. (문의 1599-0101)")}));
    QVERIFY(!QFile::exists(dataPath(QStringLiteral("fenwacms/demo/EB22/EB221211"))));
}

void TstNorvaCmsReceive::killedReceiveIsFinishedByTheNext_data()
{
    QTest::addColumn<QString>("killAt");  // the progress line on which the receive is killed; empty: as soon as
                                          // the module has put the whole file into the working folder
    QTest::newRow("received, not yet kept") << QString();
    QTest::newRow("workbook begun") << QStringLiteral("Excel 화일을 생성하고 있습니다.");
    QTest::newRow("workbook half written") << QStringLiteral("정보를 엑셀 변환중 입니다. (");
}

// An expired EB11 file is killed at a point of its handling: no workbook ever shows unfinished under its
// name, and the next run finishes the handling (the file kept once, a whole workbook) from what was left,
// though KFTC no longer offers the file, and removes what the killed writes left behind.
void TstNorvaCmsReceive::killedReceiveIsFinishedByTheNext()
{
    QFETCH(QString, killAt);
    constexpr int kRecords = 30'000;
    const QByteArray offered =
        kftccentre::buildFile(QStringLiteral("EB111208"), QDate(2026, 12, 8), QStringLiteral("9912345678"), kRecords);
    QCOMPARE(kftccentre::offerFile(m_centre->centre(), QStringLiteral("EB111208"), offered, QStringLiteral("09")), QString());
    writeLogin("id=demo\npassword=demo1234\n", QFile::ReadOwner | QFile::WriteOwner);
    const QString received = dataPath(QStringLiteral("fenwacms/demo/EB11/EB111208"));

    QProcess killed;
    killed.setProcessEnvironment(receiveEnvironment());
    killed.start(test::BuiltProgram(QStringLiteral("norvacms")), {QStringLiteral("receive")});
    QVERIFY(killed.waitForStarted());
    QByteArray seen;
    const auto due = [&] {
        return killAt.isEmpty() ? QFileInfo(received).size() == offered.size() : seen.contains(killAt.toUtf8());
    };
    while (!due() && killed.state() == QProcess::Running) {
        killed.waitForReadyRead(killAt.isEmpty() ? 1 : 100);
        seen += killed.readAllStandardOutput();
    }
    QVERIFY2(killed.state() == QProcess::Running, seen.constData());
    ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
    QVERIFY(killed.waitForFinished());

    const QString workbooks = dataPath(QStringLiteral("orusystem/excel/excel"));
    const QString kept = dataPath(QStringLiteral("orusystem/fileback/demo/EB11/ExpiredEB11"));
    const QString working = dataPath(QStringLiteral("fenwacms/demo/EB11"));
    const auto shownWorkbooks = [&] {
        return QDir(workbooks).entryList({QStringLiteral("ExpiredEB111208_*.xls")}, QDir::Files);
    };
    for (const QString &name : shownWorkbooks())
        QVERIFY2(test::readBytes(workbooks + u'/' + name).endsWith(kWorkbookEnd), qPrintable(name));

    // Time passes: whatever the killed run left is stale by the next run.
    for (const QString &folder : {workbooks, kept, working}) {
        for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            std::error_code error;
            const std::filesystem::path path(QFile::encodeName(entry.filePath()).toStdString());
            std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1), error);
        }
    }
    const Run next = receive();
    QVERIFY2(next.status == 0, qPrintable(next.err.join(u'\n')));

    QVERIFY(!QFile::exists(working + QStringLiteral("/EB111208")));
    QCOMPARE(QDir(kept).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ExpiredEB111208")});
    QCOMPARE(test::readBytes(kept + QStringLiteral("/ExpiredEB111208")), offered);
    // One workbook; two only when the kill came after the first was whole, and then both are whole.
    const QStringList made = shownWorkbooks();
    QVERIFY2(made.size() == 1 || made.size() == 2, qPrintable(made.join(u' ')));
    for (const QString &name : made) {
        const QByteArray bytes = test::readBytes(workbooks + u'/' + name);
        QVERIFY2(bytes.endsWith(kWorkbookEnd), qPrintable(name));
        QCOMPARE(bytes.count("<TR>"), kRecords + 1);  // a row per payer application and the heading row
    }
    QCOMPARE(QDir(workbooks).entryList(QDir::Files | QDir::Hidden).size(), made.size());
    QVERIFY(QDir(working).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_GUILESS_MAIN(TstNorvaCmsReceive)
#include "tst_norvacms_receive.moc"
