/*
 * Tests the stores and checks under platform/: RegistryStore keys and values kept in files below
 * PlatformPaths, UserSettings per application and section, and the error when the store's folder
 * cannot be made. It also covers the SingleInstance lock with its release on process exit, and
 * webEngineRefusesThisUser. Each test makes its own temporary folder, and PlatformPaths::under
 * roots the stores' folders there. The webEngine test changes one environment variable and
 * restores it before comparing.
 */
#include "platform/PlatformPaths.h"
#include "platform/RegistryStore.h"
#include "platform/SingleInstance.h"
#include "platform/Superuser.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>


using namespace norva;

class TstPlatformStores : public QObject {
    Q_OBJECT
private slots:
    void registryKeysAndValues();
    void userSettingsKeepApplicationsApart();
    void storeFolderThatCannotBeMadeIsExplained();
    void secondInstanceIsRefused();
    void lockIsReleasedOnEveryExit_data();
    void webEngineRefusesOnlyTheSuperuserWithItsSandbox_data();
    void webEngineRefusesOnlyTheSuperuserWithItsSandbox();
    void lockIsReleasedOnEveryExit();
};

void TstPlatformStores::registryKeysAndValues()
{
    QTemporaryDir dir;
    const PlatformPaths paths = PlatformPaths::under(dir.path());
    // The LocalMachine root; a key created here is not seen through CurrentUser below.
    RegistryStore machine(paths, RegistryStore::Root::LocalMachine);
    const QString key = QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\MySQL Driver(Exp)");
    QVERIFY(!machine.keyExists(key));
    QVERIFY(machine.createKey(key));
    // Key names match regardless of case.
    QVERIFY(machine.keyExists(key.toLower()));
    QVERIFY(machine.setDword(key, QStringLiteral("UsageCount"), 1));
    // stringValue reports a DWORD as text: dword: and eight hex digits, so 1 reads as
    // dword:00000001.
    QCOMPARE(machine.stringValue(key, QStringLiteral("UsageCount")).value(), QStringLiteral("dword:00000001"));

    RegistryStore user(paths, RegistryStore::Root::CurrentUser);
    // Same paths, other root: each root keeps its own keys.
    QVERIFY(!user.keyExists(key));
}

// Each application and section is its own key, where the sibling program reads it:
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>.
void TstPlatformStores::userSettingsKeepApplicationsApart()
{
    QTemporaryDir dir;
    const PlatformPaths paths = PlatformPaths::under(dir.path());
    UserSettings settings(paths);
    // A value never saved returns the default passed, here 0.
    QCOMPARE(settings.value(QStringLiteral("NorvaFileManager"), QStringLiteral("Settings"), QStringLiteral("boardkey"),
                            QStringLiteral("0")),
             QStringLiteral("0"));
    // Each save keeps its application name's spelling in the section header, as the file below
    // shows.
    QVERIFY(settings.save(QStringLiteral("norvafilemanager"), QStringLiteral("saveid"), QStringLiteral("id"),
                          QStringLiteral("1234")));
    QVERIFY(settings.save(QStringLiteral("NorvaFileManager"), QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                          QStringLiteral("120")));
    QCOMPARE(settings.value(QStringLiteral("norvafilemanager"), QStringLiteral("saveid"), QStringLiteral("id")),
             QStringLiteral("1234"));
    QCOMPARE(settings.value(QStringLiteral("NorvaFileManager"), QStringLiteral("Settings"), QStringLiteral("MainLeft")),
             QStringLiteral("120"));
    // Both saves land in HKEY_CURRENT_USER.ini in the user's config folder, one INI section per
    // application and section, in the order saved, with CRLF line ends.
    QCOMPARE(test::readBytes(paths.userConfigDir + QStringLiteral("/HKEY_CURRENT_USER.ini")),
             QByteArray("[Software\\VB and VBA Program Settings\\norvafilemanager\\saveid]\r\n"
                        "id=1234\r\n"
                        "[Software\\VB and VBA Program Settings\\NorvaFileManager\\Settings]\r\n"
                        "MainLeft=120\r\n"));
}

void TstPlatformStores::storeFolderThatCannotBeMadeIsExplained()
{
    QTemporaryDir dir;
    const PlatformPaths paths = PlatformPaths::under(dir.path());
    // The folder that PlatformPaths::under made is removed and a plain file put in its place, so
    // the store cannot create its folder.
    QVERIFY(QDir(paths.userConfigDir).removeRecursively());
    QFile inTheWay(paths.userConfigDir);  // a file where the store's folder belongs
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    RegistryStore user(paths, RegistryStore::Root::CurrentUser);
    const WriteResult result =
        user.setString(QStringLiteral("Software\\Norva"), QStringLiteral("id"), QStringLiteral("1"));
    // The error starts with the native path and the reason, then a parenthesised system detail
    // that is not checked here; the size check only requires it to be non-empty.
    const QString told = QDir::toNativeSeparators(paths.userConfigDir) +
                         QStringLiteral(": 폴더를 만들 수 없습니다. 폴더의 위치와 쓰기 권한, 디스크를 확인해 주십시오. (");
    QVERIFY2(result.error.startsWith(told) && result.error.endsWith(u')') && result.error.size() > told.size() + 1,
             qPrintable(result.error));
}

void TstPlatformStores::secondInstanceIsRefused()
{
    QTemporaryDir dir;
    // Both instances use the same folder, so they contend for one lock.
    SingleInstance first(dir.path());
    SingleInstance second(dir.path());
    QVERIFY(first.acquire());
    // A second acquire by the holder still succeeds.
    QVERIFY(first.acquire());
    // The other instance is refused while first holds the lock.
    QVERIFY(!second.acquire());
}

void TstPlatformStores::lockIsReleasedOnEveryExit_data()
{
    QTest::addColumn<bool>("exitAtOnce");  // std::exit while the holder is still on the stack
    QTest::newRow("holder goes first") << false;
    QTest::newRow("std::exit") << true;
}

// The lock lies in the runtime folder, not among the user's settings, and a process that ends leaves no
// lock file behind, however it ends.
void TstPlatformStores::lockIsReleasedOnEveryExit()
{
    QFETCH(bool, exitAtOnce);
    constexpr int kNotLocked = 42;  // the child's status when it could not take the lock
    QTemporaryDir settings;
    // A throwaway instance gives the path; the child's instance, built on the same folder, is
    // expected to lock that file.
    const QString lock = SingleInstance(settings.path()).lockPath();
    // If XDG_RUNTIME_DIR is unset, the expected prefix is just a slash.
    QVERIFY2(lock.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/'), qPrintable(lock));

    // The lock is taken in a child process so that its exit can be observed from here.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        {
            SingleInstance instance(settings.path());
            // _exit skips every exit handler, so the parent can tell "never locked" apart from an
            // ordinary exit.
            if (!instance.acquire() || !QFile::exists(lock))
                ::_exit(kNotLocked);
            // With exitAtOnce, std::exit runs while instance is alive, and its destructor never
            // runs, so the release must come from exit-time cleanup; otherwise the block ends
            // first and the destructor runs.
            if (exitAtOnce)
                std::exit(0);
        }
        std::exit(0);
    }
    int status = 0;
    // waitpid blocks until this child ends.
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Any other status is the exit's own (a leak checker's verdict on what the test process left, say).
    QVERIFY(WIFEXITED(status));
    QVERIFY(WEXITSTATUS(status) != kNotLocked);
    // After either kind of exit, the lock file is gone and the settings folder holds nothing.
    QVERIFY(!QFile::exists(lock));
    QVERIFY(QDir(settings.path()).isEmpty());
}

void TstPlatformStores::webEngineRefusesOnlyTheSuperuserWithItsSandbox_data()
{
    QTest::addColumn<QByteArray>("sandboxSetting");  // QTWEBENGINE_DISABLE_SANDBOX; empty: not set
    QTest::addColumn<bool>("refusedAsRoot");
    QTest::newRow("sandbox on") << QByteArray() << true;
    QTest::newRow("sandbox off") << QByteArray("1") << false;
    QTest::newRow("another value keeps it on") << QByteArray("yes") << true;
    QTest::newRow("zero keeps it on") << QByteArray("0") << true;
}

// The engine ends a superuser's program at its first page unless its sandbox is off; an ordinary user is
// never refused.
void TstPlatformStores::webEngineRefusesOnlyTheSuperuserWithItsSandbox()
{
    QFETCH(QByteArray, sandboxSetting);
    QFETCH(bool, refusedAsRoot);
    // Both value and presence are saved, since an unset variable and an empty one differ.
    const QByteArray before = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    if (sandboxSetting.isEmpty())
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    else
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandboxSetting);
    // Asked between setting and restoring, so no later test sees this row's value.
    const bool refused = webEngineRefusesThisUser();
    if (wasSet)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", before);
    else
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // Only an effective user id of 0 can be refused; run as an ordinary user, every row expects
    // false.
    QCOMPARE(refused, ::geteuid() == 0 && refusedAsRoot);
}

QTEST_GUILESS_MAIN(TstPlatformStores)
#include "tst_platformstores.moc"
