// norvacms report: the month's figures from the account's folders as the program keeps them.
#include "CmsFixtures.h"
#include "CmsRecords.h"
#include "platform/PlatformPaths.h"
#include "support/BuiltPrograms.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;

// Each test function shares the one temporary folder m_dir, so every report run sees the same
// folder tree, including what earlier functions wrote into it.
class TstNorvaCmsReport : public QObject {
    Q_OBJECT
private slots:
    void writesCsvAndSvg();
    void usage_data();
    void usage();

private:
    // Runs the built norvacms with "report" first, then the given arguments. Standard output and
    // error go to out and err when these are given.
    int report(const QStringList &arguments, QString *out = nullptr, QString *err = nullptr);

    QTemporaryDir m_dir;
};

int TstNorvaCmsReport::report(const QStringList &arguments, QString *out, QString *err)
{
    // The four NORVA_ variables point the program's application, data, user settings and machine
    // settings folders into m_dir, away from the user's real ones.
    const PlatformPaths paths = PlatformPaths::under(m_dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORVA_APP_FOLDER"), paths.appFolder);
    env.insert(QStringLiteral("NORVA_DATA_ROOT"), paths.dataRoot);
    env.insert(QStringLiteral("NORVA_CONFIG_HOME"), paths.userConfigDir);
    env.insert(QStringLiteral("NORVA_MACHINE_CONFIG"), paths.machineConfigDir);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(test::BuiltProgram(QStringLiteral("norvacms")), QStringList{QStringLiteral("report")} + arguments);
    process.waitForFinished(60'000);
    // Read only after the wait, so each string holds everything the process wrote.
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(process.readAllStandardError());
    // A crash gives -1, which no expected exit code matches.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Without Login.ini the folders are the program's defaults under the drive root: the backup tree in
// orusystem/fileback.
void TstNorvaCmsReport::writesCsvAndSvg()
{
    const QString drive = m_dir.path() + QStringLiteral("/drive/");
    qint64 count = 0, amount = 0;
    // The test expects the report to find this answer file EB221203 in the backup tree without a
    // Login.ini. It answers a two-record request file EB211203 of 3 December 2026, and the CSV
    // lines below expect one record wholly withdrawn for 10000 and one not withdrawn.
    test::writeFile(drive + QStringLiteral("orusystem/fileback/demo/EB22/2026/EB221203"),
                    kftccentre::answerFile(kftccentre::buildFile(QStringLiteral("EB211203"), QDate(2026, 12, 3),
                                                                 QStringLiteral("9912345678"), 2),
                                           QStringLiteral("EB221203"), 1, &count, &amount));
    const QString out = m_dir.path() + QStringLiteral("/out");
    QDir().mkpath(out);
    QString printed;
    QCOMPARE(report({QStringLiteral("--month"), QStringLiteral("202612"), QStringLiteral("--id"), QStringLiteral("demo"),
                     QStringLiteral("-o"), out},
                    &printed),
             0);
    // The CSV is announced before the SVG, each on its own line, both named cms- followed by the
    // month.
    QCOMPARE(printed, out + QStringLiteral("/cms-202612.csv: 썼습니다.\n") + out + QStringLiteral("/cms-202612.svg: 썼습니다.\n"));
    const QByteArray csv = test::readFile(out + QStringLiteral("/cms-202612.csv"));
    QVERIFY(csv.contains(QStringLiteral("EB22,2026-12-03,EB221203,전액출금,1,10000,\r\n").toUtf8()));
    // Rows end in CRLF, and the amount column stays empty for the not-withdrawn row.
    QVERIFY(csv.contains(QStringLiteral("EB22,2026-12-03,EB221203,미출금,1,,\r\n").toUtf8()));
    QVERIFY(test::readFile(out + QStringLiteral("/cms-202612.svg")).startsWith("<?xml"));
}

void TstNorvaCmsReport::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("no month") << QStringList{} << QStringLiteral("norvacms: report 명령에는 --month YYYYMM 이 필요합니다.\n");
    // A month of 13 gets the same message as no month at all, so six digits alone are not enough.
    QTest::newRow("month 13") << QStringList{QStringLiteral("--month"), QStringLiteral("202613")}
                              << QStringLiteral("norvacms: report 명령에는 --month YYYYMM 이 필요합니다.\n");
    QTest::newRow("a file") << QStringList{QStringLiteral("--month"), QStringLiteral("202612"), QStringLiteral("EB221203")}
                            << QStringLiteral("norvacms: report 명령은 파일을 받지 않습니다.\n");
    // The settings folder here holds no saved login ID, so leaving out --id is a usage error.
    QTest::newRow("no saved ID") << QStringList{QStringLiteral("--month"), QStringLiteral("202612")}
                                 << QStringLiteral("norvacms: 로그인 ID가 없습니다. --id ID 로 지정하십시오.\n");
    // Only the "norvacms: " prefix is checked for an ID that climbs out of its folder.
    QTest::newRow("ID leading out") << QStringList{QStringLiteral("--month"), QStringLiteral("202612"), QStringLiteral("--id"),
                                                   QStringLiteral("../x")}
                                    << QStringLiteral("norvacms: ");
}

void TstNorvaCmsReport::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QString out, err;
    // Each usage error exits with 2 and prints nothing on standard output.
    QCOMPARE(report(arguments, &out, &err), 2);
    QVERIFY2(err.startsWith(error), qPrintable(err));
    QVERIFY(out.isEmpty());
}

QTEST_GUILESS_MAIN(TstNorvaCmsReport)
#include "tst_norvacms_report.moc"
