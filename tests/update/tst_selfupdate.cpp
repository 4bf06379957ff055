/*
 * Tests the start-up self-update check end to end against a local FTP server that serves a release
 * from an update folder under a temporary root. Each test publishes a version file, a program and
 * a signature through publish(), builds an UpdateRun with the signing key's public half and the
 * server port, may change the run's settings or the served files, calls run() and then inspects
 * what the run left behind: the downloaded file, the recorded stamp, the updater starts, the
 * download window and the prompts. init() empties the update folder before every test and row, so
 * no release carries over. In the tests shown, run() is true when an updater was started with the
 * downloaded program.
 */
#include "LocalFtpServer.h"
#include "SigningKey.h"
#include "UpdateRun.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace norva;
using test::kInstalledStamp;
using test::UpdateRun;

namespace {

// Section of the login settings that holds the update server's address and port.
const QString kSystem = QStringLiteral("SYSTEM");
// Name the downloaded program is saved under in the program folder; after a run that installs
// nothing it must not exist.
const QString kDownloaded = QStringLiteral("norvafilemanager_ext.exe");
// Version file as served; a downloaded copy of it is never left in the program folder.
const QString kVersionFile = QStringLiteral("norvafilemanager.ini");
const QString kProgram = QStringLiteral("norvafilemanager.exe");
// Signature that covers the stamp and the program together, as signRelease makes it.
const QString kSignature = QStringLiteral("norvafilemanager.exe.sig");

}  // namespace

// What goes wrong on the update server or in the program's settings before a start-up's check.
using UpdateFault = std::function<void(UpdateRun &)>;
// Registers the fault type so a lambda can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(UpdateFault)

class TstSelfUpdate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void equalStampDownloadsNothing();
    void changedStampDownloadsAndHandsOver_data();
    void changedStampDownloadsAndHandsOver();
    void leftoverDownloadIsDeletedFirst_data();
    void leftoverDownloadIsDeletedFirst();
    void nothingIsInstalled_data();
    void nothingIsInstalled();
    void updaterCommandLine_data();
    void updaterCommandLine();
    void stampWaitsForTheUpdater_data();
    void stampWaitsForTheUpdater();
    void installedProgramOnlyTellsOfARelease_data();
    void installedProgramOnlyTellsOfARelease();
    void updateServerFromSettings_data();
    void updateServerFromSettings();
    void downloadWindowFollowsTheCheck();

private:
    // Path of a file in the update folder as the server hands it out.
    QString served(const QString &name) const { return m_updateFolder + u'/' + name; }
    // The update folder with a version file (no stamp line when stamp is null) and a program signed
    // together with signedStamp (the stamp itself when that is null).
    void publish(const QString &stamp, const QByteArray &program, const QString &signedStamp = {});

    // Root the FTP server serves; the update folder is html/upgrade beneath it.
    QTemporaryDir m_serverRoot;
    QString m_updateFolder;
    // Started once in initTestCase and shared by every test function.
    test::LocalFtpServer m_server;
    // One key for the whole test case: it signs what publish() serves, and its public half is
    // given to each UpdateRun.
    test::SigningKey m_key;
    // Large enough to arrive in many pieces.
    QByteArray m_program = test::programOfSize(1024 * 1024);
};

// The server accepts the update account from the shipped service settings, so a run that keeps
// those settings can log in; its listening and passive ports come from build definitions.
void TstSelfUpdate::initTestCase()
{
    QVERIFY(m_serverRoot.isValid());
    m_updateFolder = m_serverRoot.path() + QStringLiteral("/html/upgrade");
    const ServiceSettings shipped = test::TestEnvironment().service();
    QVERIFY2(m_server.start(m_serverRoot.path(), QStringLiteral(NORVA_TEST_FTP_PORTS), QStringLiteral(NORVA_TEST_FTP_PASSIVE),
                            shipped.updateUser, shipped.updatePassword),
             qPrintable(m_server.errorText()));
}

// Clears and recreates the update folder so each test and each data row starts with an empty
// server.
void TstSelfUpdate::init()
{
    QDir(m_updateFolder).removeRecursively();
    QVERIFY(QDir().mkpath(m_updateFolder));
}

void TstSelfUpdate::publish(const QString &stamp, const QByteArray &program, const QString &signedStamp)
{
    QVERIFY(test::publishRelease(m_updateFolder, m_key, stamp, program, signedStamp));
}

// With the served stamp equal to the installed one, the check opens the window once for the query,
// then hides it with the busy depth back at 0, and downloads and starts nothing.
void TstSelfUpdate::equalStampDownloadsNothing()
{
    publish(kInstalledStamp, m_program);
    UpdateRun run(m_key.publicKey(), m_server.port());
    QVERIFY(!run.run());
    QVERIFY(run.updater.starts.isEmpty());
    QVERIFY(!QFile::exists(run.appFile(kDownloaded)));
    QVERIFY(!QFile::exists(run.appFile(kVersionFile)));
    QCOMPARE(run.installedStamp(), kInstalledStamp);
    QCOMPARE(run.view.timesShown, 1);
    QVERIFY(!run.view.shown);
    QCOMPARE(run.view.busyDepth, 0);
}

// Each recorded stamp equals its served stamp: a signed release is recorded whether it is newer or
// older than the installed one.
void TstSelfUpdate::changedStampDownloadsAndHandsOver_data()
{
    QTest::addColumn<QString>("serverStamp");
    QTest::addColumn<QString>("recordedStamp");
    QTest::newRow("newer release") << QStringLiteral("2011060918") << QStringLiteral("2011060918");
    // A signed older release is a deliberate roll-back.
    QTest::newRow("older release") << QStringLiteral("2003010100") << QStringLiteral("2003010100");
}

// The download must be byte for byte the published program, the version file must be gone, and the
// ordinary updater in the program folder must be started exactly once.
void TstSelfUpdate::changedStampDownloadsAndHandsOver()
{
    QFETCH(QString, serverStamp);
    QFETCH(QString, recordedStamp);
    publish(serverStamp, m_program);
    UpdateRun run(m_key.publicKey(), m_server.port());
    QVERIFY(run.run());
    QCOMPARE(test::readBytes(run.appFile(kDownloaded)), m_program);
    QCOMPARE(run.installedStamp(), recordedStamp);
    QVERIFY(!QFile::exists(run.appFile(kVersionFile)));
    QCOMPARE(run.updater.starts.size(), 1);
    QCOMPARE(run.updater.starts[0].program, run.appFile(QStringLiteral("change.exe")));
}

// A stale download is removed in both rows; only the row that downloads has the file again
// afterwards.
void TstSelfUpdate::leftoverDownloadIsDeletedFirst_data()
{
    QTest::addColumn<QString>("serverStamp");
    QTest::addColumn<bool>("downloads");
    QTest::newRow("nothing new") << kInstalledStamp << false;
    QTest::newRow("new program") << QStringLiteral("2011060918") << true;
}

// The leftover is written after the run is built and before it runs, so the check itself must
// delete or replace it.
void TstSelfUpdate::leftoverDownloadIsDeletedFirst()
{
    QFETCH(QString, serverStamp);
    QFETCH(bool, downloads);
    publish(serverStamp, m_program);
    UpdateRun run(m_key.publicKey(), m_server.port());
    QVERIFY(test::writeBytes(run.appFile(kDownloaded), "left from an earlier start"));
    QCOMPARE(run.run(), downloads);
    QCOMPARE(QFile::exists(run.appFile(kDownloaded)), downloads);
    if (downloads)
        QCOMPARE(test::readBytes(run.appFile(kDownloaded)), m_program);
}

// Every row is a fault applied to the run's settings or the served files after a valid release was
// published, so each row breaks one thing only.
void TstSelfUpdate::nothingIsInstalled_data()
{
    QTest::addColumn<UpdateFault>("fault");
    const QString stamp = QStringLiteral("2011060918");
    // Replaces the served signature with the given bytes.
    const auto signature = [this](const QByteArray &bytes) {
        return UpdateFault([this, bytes](UpdateRun &) { QVERIFY(test::writeBytes(served(kSignature), bytes)); });
    };
    // The version file names servedStamp (null: no LASTUPDATETIME line); the program is signed with signedStamp.
    const auto republish = [this](const QString &servedStamp, const QString &signedStamp) {
        // Publishes again with a served stamp that may differ from the stamp the program is signed
        // with.
        return UpdateFault([=, this](UpdateRun &) { publish(servedStamp, m_program, signedStamp); });
    };
    // Deletes one served file; the QVERIFY makes sure it was there.
    const auto removed = [this](const QString &name) {
        return UpdateFault([this, name](UpdateRun &) { QVERIFY(QFile::remove(served(name))); });
    };
    // Writes an empty file named after a served file with .drop appended; rows 191 and 192 expect
    // nothing installed when it is there.
    const auto brokenOff = [this](const QString &name) {
        return UpdateFault([this, name](UpdateRun &) { QVERIFY(test::writeBytes(served(name + QStringLiteral(".drop")), {})); });
    };

    QTest::newRow("unsigned") << removed(kSignature);
    // Right key and right stamp, but the signature covers other bytes than the served program.
    QTest::newRow("program replaced") << signature(m_key.signRelease(stamp, m_program + "tampered"));
    // A freshly made key signs the real release, so the signature is well formed but not from the
    // configured key.
    QTest::newRow("signed by a stranger") << signature(test::SigningKey().signRelease(stamp, m_program));
    // Signature over the program without the stamp, so a signature must bind both to be accepted.
    QTest::newRow("program alone signed") << signature(m_key.sign(m_program));
    // Clears the configured public key, so no signature can be checked.
    QTest::newRow("no public key configured") << UpdateFault([](UpdateRun &run) {
        run.env.setServiceValue(QStringLiteral("Update"), QStringLiteral("PublicKey"), QString());
    });

    // A stamp reaches MEUPDATE only as the signed partner of the program.
    QTest::newRow("stamp of another release") << republish(QStringLiteral("2011060919"), stamp);
    // The local hour stands in for a missing stamp; no release was signed with it.
    QTest::newRow("no LASTUPDATETIME") << republish(QString(), stamp);
    // The control string is signed exactly as served, so only the stamp's form can reject it; in
    // the other string the two digits after the year are 13, which no month can be.
    const QString control = QStringLiteral("2011060918\x01\x7f"), notADate = QStringLiteral("2011136918");
    QTest::newRow("control characters") << republish(control, control);
    QTest::newRow("not a date") << republish(notADate, notADate);
    // A stamp of 102400 digits signed with another stamp, so the oversized version file cannot
    // yield an accepted stamp.
    QTest::newRow("100 KB version file") << republish(QString(100 * 1024, u'1'), stamp);

    // Points the login port at a port nothing listens on, so the connection fails.
    QTest::newRow("no server") << UpdateFault([](UpdateRun &run) {
        run.config.WriteLoginIni(kSystem, QStringLiteral("FTPCONNPORT"), QString::number(NORVA_TEST_FTP_CLOSED_PORT));
    });
    QTest::newRow("wrong account") << UpdateFault([](UpdateRun &run) {
        run.env.setServiceValue(QStringLiteral("Update"), QStringLiteral("Password"), QStringLiteral("wrong"));
    });
    // Removes the whole update folder, so neither file can be found.
    QTest::newRow("no update folder") << UpdateFault([this](UpdateRun &) { QVERIFY(QDir(m_updateFolder).removeRecursively()); });
    QTest::newRow("no version file") << removed(kVersionFile);
    QTest::newRow("no program file") << removed(kProgram);
    QTest::newRow("version file broken off") << brokenOff(kVersionFile);
    QTest::newRow("program broken off") << brokenOff(kProgram);
}

// The program goes on as it is: no updater, neither the download nor the version file left behind, MEUPDATE
// keeps the installed stamp and the download window never shows.
void TstSelfUpdate::nothingIsInstalled()
{
    // The fault runs after the UpdateRun exists, so it can change that run's settings, and before
    // run(), so the check sees it.
    QFETCH(UpdateFault, fault);
    publish(QStringLiteral("2011060918"), m_program);
    UpdateRun run(m_key.publicKey(), m_server.port());
    fault(run);
    QVERIFY(!run.run());
    QVERIFY(run.updater.starts.isEmpty());
    QVERIFY(!QFile::exists(run.appFile(kDownloaded)));
    QVERIFY(!QFile::exists(run.appFile(kVersionFile)));
    QCOMPARE(run.installedStamp(), kInstalledStamp);
    QVERIFY(!run.view.shown);
    QCOMPARE(run.view.busyDepth, 0);
}

// An administration launch uses the admin updater and passes the whole command line as one
// argument; an ordinary launch passes none, even when text was given.
void TstSelfUpdate::updaterCommandLine_data()
{
    QTest::addColumn<bool>("adminMode");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("updater");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("ordinary launch") << false << QString() << QStringLiteral("change.exe") << QStringList();
    QTest::newRow("ordinary launch with text") << false << QStringLiteral("anything") << QStringLiteral("change.exe")
                                               << QStringList();
    QTest::newRow("administration launch")
        << true << QStringLiteral("12345678901hq01/pw 99") << QStringLiteral("adminchange.exe")
        << QStringList{QStringLiteral("12345678901hq01/pw 99")};
}

void TstSelfUpdate::updaterCommandLine()
{
    QFETCH(bool, adminMode);
    QFETCH(QString, commandLine);
    QFETCH(QString, updater);
    QFETCH(QStringList, arguments);
    publish(QStringLiteral("2011060918"), m_program);
    UpdateRun run(m_key.publicKey(), m_server.port());
    // Set before run(), since the updater and its arguments are chosen during the check.
    run.session.AdminMode = adminMode;
    QVERIFY(run.run(commandLine));
    QCOMPARE(run.updater.starts.size(), 1);
    QCOMPARE(run.updater.starts[0].program, run.appFile(updater));
    QCOMPARE(run.updater.starts[0].arguments, arguments);
}

void TstSelfUpdate::stampWaitsForTheUpdater_data()
{
    // A null value writes no file, which differs from an empty one.
    QTest::addColumn<QByteArray>("updaterFile");  // null: no updater in the program folder
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("starts");
    // Leaves a mark beside itself, so the test sees that it really ran.
    const QByteArray script = "#!/bin/sh\necho ran > \"$0.ran\"\n";
    QTest::newRow("updater missing") << QByteArray() << false << false;
    QTest::newRow("updater not executable") << script << false << false;
    QTest::newRow("updater present") << script << true << true;
}

// A verified release is recorded only once its updater runs; an updater that cannot be started leaves the
// installed stamp, is told to the user once the download window is gone, and start-up goes on, so the next
// start fetches the release again.
void TstSelfUpdate::stampWaitsForTheUpdater()
{
    QFETCH(QByteArray, updaterFile);
    QFETCH(bool, executable);
    QFETCH(bool, starts);
    const QString newStamp = QStringLiteral("2011060918");
    publish(newStamp, m_program);
    UpdateRun run(m_key.publicKey(), m_server.port());
    const QString updater = run.appFile(QStringLiteral("change.exe"));
    if (!updaterFile.isNull()) {
        QVERIFY(test::writeBytes(updater, updaterFile));
        // Owner read and write only; the execute bit is added only in the row that expects a
        // start.
        const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(updater, executable ? readable | QFile::ExeOwner : readable));
    }
    // Makes the run launch the file as a real process, so a missing or non-executable updater
    // fails to start.
    run.updater.startForReal = true;
    QString stampAtStart;
    // Reads the stamp just before the updater starts; comparing it with the installed stamp proves
    // the new stamp is written only after a start.
    run.updater.whenStarting = [&] { stampAtStart = run.stampOnDisk(); };
    bool windowShownWhileTelling = true;
    int busyWhileTelling = -1;
    // Captures the window state while the message is up, to check that the user is told only once
    // the window is hidden and no longer busy.
    run.prompt.whileShowing([&] {
        windowShownWhileTelling = run.view.shown;
        busyWhileTelling = run.view.busyDepth;
    });

    QCOMPARE(run.run(), starts);
    // Holds in every row, including the one where the updater fails to start.
    QCOMPARE(stampAtStart, kInstalledStamp);
    // One start attempt is recorded even when the process cannot be launched.
    QCOMPARE(run.updater.starts.size(), 1);
    if (starts) {
        QCOMPARE(run.stampOnDisk(), newStamp);
        // The script runs on its own, so the test waits for its mark instead of checking at once.
        QTRY_VERIFY(QFile::exists(updater + QStringLiteral(".ran")));
        QCOMPARE(test::readBytes(run.appFile(kDownloaded)), m_program);
        QCOMPARE(run.prompt.texts(), QStringList());
        return;
    }
    // After a failed start the old stamp stays and the download is deleted, which is why the next
    // start fetches the release again.
    QCOMPARE(run.stampOnDisk(), kInstalledStamp);
    QVERIFY(!QFile::exists(run.appFile(kDownloaded)));
    QCOMPARE(run.prompt.texts(),
             QStringList{QStringLiteral("새 버전의 프로그램(2011.06.09/18h)을 받았지만 업데이트 프로그램을 실행하지 "
                                        "못했습니다.\n%1\n\n지금은 설치된 버전으로 시작합니다. 프로그램 폴더에 업데이트 "
                                        "프로그램이 있는지 확인한 뒤 프로그램을 다시 실행해 주십시오. 그래도 안 되면 "
                                        "고객센터(1599-0101)로 연락해 주십시오.")
                             .arg(updater)});
    QVERIFY(!windowShownWhileTelling);
    QCOMPARE(busyWhileTelling, 0);
    QVERIFY(!run.view.shown);

    // The release is not lost: the next start with a working updater installs it.
    run.updater.startForReal = false;
    // The stamp was not recorded, so the second run downloads again and now records the new stamp.
    QVERIFY(run.run());
    QCOMPARE(test::readBytes(run.appFile(kDownloaded)), m_program);
    QCOMPARE(run.stampOnDisk(), newStamp);
}

void TstSelfUpdate::installedProgramOnlyTellsOfARelease_data()
{
    // The program is always signed with the new stamp; only what the version file names changes
    // per row.
    QTest::addColumn<QString>("servedStamp");  // null: the version file names none
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("new release") << QStringLiteral("2011060918")
                                 << QStringList{QStringLiteral(
                                        "새 버전의 프로그램(2011.06.09/18h)이 나왔습니다.\n이 PC의 프로그램은 패키지로 "
                                        "설치되어 있어 스스로 업데이트하지 않습니다. 관리자에게 패키지 관리자로 "
                                        "norvafilemanager 패키지를 업데이트해 달라고 요청해 주십시오.\n"
                                        "문의: 고객센터(1599-0101)")};
    QTest::newRow("installed release") << kInstalledStamp << QStringList();
    QTest::newRow("no stamp named") << QString() << QStringList();
}

// A package is replaced by the package manager: the check downloads and starts nothing, and tells of each
// release once (the package manager never records what it installed, so the stamps stay different).
void TstSelfUpdate::installedProgramOnlyTellsOfARelease()
{
    QFETCH(QString, servedStamp);
    QFETCH(QStringList, texts);
    publish(servedStamp, m_program, QStringLiteral("2011060918"));
    // The third argument selects the packaged install described above.
    UpdateRun run(m_key.publicKey(), m_server.port(), true);
    QVERIFY(!run.run());
    QCOMPARE(run.prompt.texts(), texts);
    QVERIFY(run.updater.starts.isEmpty());
    // No progress was ever reported, so the program was not fetched at all.
    QVERIFY(run.view.percents.isEmpty());
    QVERIFY(!QFile::exists(run.appFile(kDownloaded)));
    QVERIFY(!QFile::exists(run.appFile(kVersionFile)));
    QCOMPARE(run.stampOnDisk(), kInstalledStamp);
    QVERIFY(!run.view.shown);
    QCOMPARE(run.view.busyDepth, 0);

    // Clearing the texts before a second run shows that the same release is not told of again.
    run.prompt.clear();
    QVERIFY(!run.run());
    QCOMPARE(run.prompt.texts(), QStringList());
}

// Each row leaves exactly one route that reaches the real server and points the other at a closed
// port, so a successful download proves which setting was used.
void TstSelfUpdate::updateServerFromSettings_data()
{
    QTest::addColumn<QString>("loginHost");
    QTest::addColumn<QString>("loginPort");
    QTest::addColumn<QString>("defaultHost");
    const QString port = QString::number(m_server.port());
    const QString closed = QString::number(NORVA_TEST_FTP_CLOSED_PORT);
    const QString withPort = QStringLiteral("127.0.0.1:") + port;
    const QString elsewhere = QStringLiteral("127.0.0.1:") + closed;
    // Row 3 puts the real port after the Login.ini host and the closed port in FTPCONNPORT; the
    // download succeeds only if the port after the host is used.
    QTest::newRow("Login.ini host and port") << QStringLiteral("127.0.0.1") << port << elsewhere;
    QTest::newRow("service default with its port") << QString() << QString() << withPort;
    QTest::newRow("port behind the host wins") << withPort << closed << elsewhere;
}

void TstSelfUpdate::updateServerFromSettings()
{
    QFETCH(QString, loginHost);
    QFETCH(QString, loginPort);
    QFETCH(QString, defaultHost);
    publish(QStringLiteral("2011060918"), m_program);
    UpdateRun run(m_key.publicKey(), m_server.port());
    // An empty value reads as the default.
    run.config.WriteLoginIni(kSystem, QStringLiteral("FTPCONNIP"), loginHost);
    run.config.WriteLoginIni(kSystem, QStringLiteral("FTPCONNPORT"), loginPort);
    run.env.setServiceValue(QStringLiteral("Update"), QStringLiteral("DefaultHost"), defaultHost);
    // Succeeds only when the route through the live port was chosen.
    QVERIFY(run.run());
    QCOMPARE(test::readBytes(run.appFile(kDownloaded)), m_program);
}

void TstSelfUpdate::downloadWindowFollowsTheCheck()
{
    publish(QStringLiteral("2011060918"), m_program);
    UpdateRun run(m_key.publicKey(), m_server.port());
    QVERIFY(run.run());
    const test::RecordingDownloadView &view = run.view;
    // The installed stamp as the window shows it, not as stored.
    QCOMPARE(view.installedStamp, QStringLiteral("Auto-UpGrade V1.5   2004.09.06/01h"));

    const QStringList steps{QStringLiteral("업데이트 여부를 조회하고 있습니다."),
                            QStringLiteral("프로그램이 변경 되었습니다. (MainProgram Download.)"),
                            QStringLiteral("파일 (norvafilemanager.exe)을 다운로드 하는 중입니다.."),
                            QStringLiteral("다운로드 완료. ")};
    // Each search starts where the previous step was found, so the steps must appear in this
    // order, with any other statuses allowed in between.
    qsizetype at = 0;
    for (const QString &step : steps) {
        at = view.statuses.indexOf(step, at);
        QVERIFY2(at >= 0, qPrintable(step));
    }

    // The 1 MiB program gives more than two progress values, never falling, starting below 100 and
    // ending at exactly 100.
    QVERIFY(view.percents.size() > 2);
    QVERIFY(std::is_sorted(view.percents.begin(), view.percents.end()));
    QVERIFY(view.percents.first() < 100);
    QCOMPARE(view.percents.last(), 100);
    QCOMPARE(view.percentTexts.last(), QStringLiteral("(100%)"));
    const QString size = QString::number(m_program.size());
    // On completion both counts are the full size, e.g. "Downloading   1048576 of 1048576" for a
    // program of 1024 × 1024 bytes.
    QCOMPARE(view.bytesTexts.last(), QStringLiteral("Downloading   ") + size + QStringLiteral(" of ") + size);
}

QTEST_GUILESS_MAIN(TstSelfUpdate)
#include "tst_selfupdate.moc"
