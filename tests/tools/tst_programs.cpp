// The conventions every program of the project keeps on the command line, checked on the real programs.
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs `program` without a display and without the test centre's settings variable.
Run run(const QString &program, const QStringList &arguments, const QString &outputFile = {},
        const QProcessEnvironment &extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "NORVA_KFTC_CENTRE_INI"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(extra);
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    if (!process.waitForFinished(30'000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

const QString kCentreTool = QStringLiteral(KFTC_CENTRE_TOOL_PATH);

}  // namespace

class TstPrograms : public QObject {
    Q_OBJECT
private slots:
    void version_data();
    void version();
    void centreToolHelp();
    void centreToolReadsTheSettingsItDocuments_data();
    void centreToolReadsTheSettingsItDocuments();
};

void TstPrograms::version_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("norvafilemanager") << QStringLiteral(NORVAFILEMANAGER_PATH) << QStringLiteral("norvafilemanager");
    QTest::newRow("norvacms") << QStringLiteral(NORVACMS_PATH) << QStringLiteral("norvacms");
    QTest::newRow("kftc-centre") << kCentreTool << QStringLiteral("kftc-centre");
    QTest::newRow("relay-standin") << QStringLiteral(RELAY_STANDIN_PATH) << QStringLiteral("relay-standin");
}

// Asked without a display (a package check, a script), and failing when the answer cannot be written.
void TstPrograms::version()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    const Run answered = run(program, {QStringLiteral("--version")});
    QCOMPARE(answered.err, QString());
    QCOMPARE(answered.status, 0);
    QCOMPARE(answered.out, name + QStringLiteral(" (NorvaFileManager) " NORVA_PROJECT_VERSION "\n"));
    const Run full = run(program, {QStringLiteral("--version")}, QStringLiteral("/dev/full"));
    QCOMPARE(full.status, 1);
    QVERIFY2(full.err.startsWith(name + QStringLiteral(": ")) && full.err.contains(QStringLiteral("No space left on device")),
             qPrintable(full.err));
}

// Help is asked for, not a mistake: standard output and success, saying first what the tool is for and then
// which settings file it reads.
void TstPrograms::centreToolHelp()
{
    QTemporaryDir home;
    QProcessEnvironment user;
    user.insert(QStringLiteral("HOME"), home.path());
    user.insert(QStringLiteral("XDG_DATA_HOME"), QString());
    for (const char *option : {"--help", "-h"}) {
        const Run help = run(kCentreTool, {QString::fromLatin1(option)}, {}, user);
        QCOMPARE(help.status, 0);
        QCOMPARE(help.err, QString());
        QVERIFY2(help.out.startsWith(QStringLiteral("kftc-centre prepares the KFTC test centre, a folder that plays KFTC")),
                 qPrintable(help.out));
        // No settings file beside the build's library: every user has a centre of their own.
        const QString settings =
            QStringLiteral("none; the centre folder is ") + home.path() + QStringLiteral("/.local/share/NorvaFileManager/kftc-centre");
        QVERIFY2(help.out.split(u'\n').contains(QStringLiteral("  settings file: ") + settings), qPrintable(help.out));
    }
}

void TstPrograms::centreToolReadsTheSettingsItDocuments_data()
{
    QTest::addColumn<bool>("fromEnvironment");
    QTest::newRow("beside the module library") << false;
    QTest::newRow("named by NORVA_KFTC_CENTRE_INI") << true;
}

// The tool finds the centre the module library finds: through $NORVA_KFTC_CENTRE_INI, else through the
// settings beside the library (here a copy of the tool in a build-like layout of its own).
void TstPrograms::centreToolReadsTheSettingsItDocuments()
{
    QFETCH(bool, fromEnvironment);
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("lib")) && root.mkpath(QStringLiteral("etc")));
    const QString tool = root.filePath(QStringLiteral("bin/kftc-centre"));
    QVERIFY(QFile::copy(kCentreTool, tool));
    QVERIFY(norva::test::writeBytes(root.filePath(QStringLiteral("lib/" KFTC_CENTRE_LIBRARY)), "stands for the library"));
    const auto settings = [&root](const char *file, const char *centre) {
        return norva::test::writeBytes(root.filePath(QString::fromLatin1(file)),
                                       "[Centre]\r\nFolder=" + root.filePath(QString::fromLatin1(centre)).toLocal8Bit() + "\r\n");
    };
    QVERIFY(settings("lib/kftc-test-centre.ini", "beside"));
    QVERIFY(settings("etc/centre.ini", "named"));
    QProcessEnvironment extra;
    if (fromEnvironment)
        extra.insert(QStringLiteral("NORVA_KFTC_CENTRE_INI"), root.filePath(QStringLiteral("etc/centre.ini")));

    const Run notice = run(tool, {QStringLiteral("notice"), QStringLiteral("hello")}, {}, extra);
    QCOMPARE(notice.err, QString());
    QCOMPARE(notice.status, 0);
    const QString centre = root.filePath(fromEnvironment ? QStringLiteral("named") : QStringLiteral("beside"));
    QCOMPARE(norva::test::readBytes(centre + QStringLiteral("/notices.txt")), QByteArray("hello\n"));
}

QTEST_GUILESS_MAIN(TstPrograms)
#include "tst_programs.moc"
