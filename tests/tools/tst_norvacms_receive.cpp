// norvacms receive run as a timer runs it: its login file, the program's lock, the business-day
// calendar and the log it writes, against the test database and the test centre.
#include "CentreAdmin.h"
#include "CentreFixture.h"
#include "CmsRecords.h"
#include "platform/SingleInstance.h"
#include "support/AdminDatabase.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace norva;

namespace {

struct Run {
    int status = -1;
    QStringList out;
    QStringList err;
};

const QString kHolidayLine = QStringLiteral("은(는) 휴일이므로 수신하지 않습니다.");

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

private:
    Run receive(const QStringList &extra = {}, const QStringList &environment = {});
    QString writeLogin(const QByteArray &content, QFile::Permissions permissions);
    bool todayIsBusinessDay();

    std::unique_ptr<test::CentreFixture> m_centre;
    std::unique_ptr<test::TestEnvironment> m_env;
    qsizetype m_callsBefore = 0;
    test::AdminDatabase m_admin;
    QString m_holidayAdded;
};

void TstNorvaCmsReceive::init()
{
    m_centre = std::make_unique<test::CentreFixture>();
    m_env = std::make_unique<test::TestEnvironment>();
    m_env->setServiceValue(QStringLiteral("Kftc"), QStringLiteral("ModulePath"), test::CentreFixture::libraryPath());
    m_callsBefore = m_centre->centre().calls().size();
}

void TstNorvaCmsReceive::cleanup()
{
    if (!m_holidayAdded.isEmpty())
        m_admin.exec({QStringLiteral("delete from orusystem.holiday where inday='") + m_holidayAdded + u'\''});
    m_holidayAdded.clear();
}

Run TstNorvaCmsReceive::receive(const QStringList &extra, const QStringList &environment)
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
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(NORVACMS_PATH), QStringList{QStringLiteral("receive")} + extra);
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

bool TstNorvaCmsReceive::todayIsBusinessDay()
{
    const QDate today = QDate::currentDate();
    return today.dayOfWeek() < 6
           && m_admin.scalar(QStringLiteral("select count(*) from orusystem.holiday where inday='")
                             + today.toString(QStringLiteral("yyyy-MM-dd")) + u'\'').toInt64() == 0;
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

// Today made a holiday (a weekend day already is one): nothing is asked of KFTC, and that is no failure.
// Under systemd every line carries its priority for the journal.
void TstNorvaCmsReceive::holidayReceivesNothing()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (todayIsBusinessDay()) {
        QCOMPARE(m_admin.exec({QStringLiteral("insert into orusystem.holiday (inday, holname) values ('") + today
                               + QStringLiteral("', 'test')")}),
                 QString());
        m_holidayAdded = today;
    }
    writeLogin("id=demo\npassword=demo1234\n", QFile::ReadOwner | QFile::WriteOwner);
    const Run run = receive({}, {QStringLiteral("JOURNAL_STREAM=8:1234")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, (QStringList{QStringLiteral("<6>자동 수신을 시작합니다. 로그인 ID demo"),
                                   QStringLiteral("<6>") + today + kHolidayLine}));
    QVERIFY(run.err.isEmpty());
    QVERIFY(m_centre->centre().calls().mid(m_callsBefore).isEmpty());
}

void TstNorvaCmsReceive::businessDayReceivesWaitingFiles()
{
    if (!todayIsBusinessDay())
        QSKIP("today is no business day; tst_scheduledreceive receives on a chosen one");
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const QString name = QStringLiteral("EB22") + yesterday.toString(QStringLiteral("MMdd"));
    QCOMPARE(kftccentre::offerFile(m_centre->centre(), name,
                                   kftccentre::buildFile(name, yesterday, QStringLiteral("9912345678"), 3),
                                   QStringLiteral("06")),
             QString());
    writeLogin("id=demo\npassword=demo1234\n", QFile::ReadOwner | QFile::WriteOwner);
    const Run run = receive();
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(name + QStringLiteral(" 파일을 수신했습니다.")), qPrintable(run.out.join(u'\n')));
    QCOMPARE(run.out.last(), QStringLiteral("수신을 마쳤습니다. 수신한 파일 1개"));
    QVERIFY(QFile::exists(m_env->paths().dataRoot + QStringLiteral("fenwacms/demo/EB22/") + name));
}

QTEST_GUILESS_MAIN(TstNorvaCmsReceive)
#include "tst_norvacms_receive.moc"
