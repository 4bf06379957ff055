/*
 * Tests how PlatformPaths::forProgram derives the application, data, user config, machine config
 * and defaults folders. Its inputs are the executable's folder, whether service.ini lies beside
 * it, and NORVA_APP_FOLDER. init clears the NORVA_ variables and points HOME and the XDG folders
 * into the temporary folder, so each row sees only what it sets up. Expected folders are written
 * relative to that folder and made absolute by the same helper that builds the inputs.
 */
#include "platform/PlatformPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;

// The two layouts of a program: run from its own folder (service.ini beside it) or installed from a package
// (a root laid out as /usr/bin, /etc/norvafilemanager). Every folder comes from the environment a user has.
class TstPlatformPaths : public QObject {
    Q_OBJECT
private slots:
    void init();
    void layout_data();
    void layout();

private:
    // Shared by all rows; the home folder, program folders and service.ini are made inside it.
    QTemporaryDir m_dir;
};

void TstPlatformPaths::init()
{
    // Clearing these before each row keeps a value from the shell or from an earlier row, such as
    // NORVA_APP_FOLDER, out of the result.
    for (const char *name : {"NORVA_APP_FOLDER", "NORVA_DATA_ROOT", "NORVA_CONFIG_HOME", "NORVA_MACHINE_CONFIG"})
        qunsetenv(name);
    // HOME and the XDG folders lie under m_dir, so ~ in the rows means m_dir/home.
    qputenv("HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/home/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/home/.local/share")));
}

void TstPlatformPaths::layout_data()
{
    // Paths below the test's folder; "~" is the home folder.
    QTest::addColumn<QString>("program");        // the executable's folder
    QTest::addColumn<bool>("serviceIniBeside");
    QTest::addColumn<QString>("appFolderSetting");
    QTest::addColumn<QString>("appFolder");
    QTest::addColumn<QString>("dataRoot");
    QTest::addColumn<QString>("userConfig");
    QTest::addColumn<QString>("machineConfig");  // empty: the system's config folder, not checked here
    QTest::addColumn<QString>("defaults");
    QTest::addColumn<bool>("installed");

    // No service.ini and an executable in root/usr/bin: data and config go to the XDG folders, and
    // defaults to root/etc/norvafilemanager, two levels above bin.
    QTest::newRow("installed package") << "root/usr/bin" << false << ""
                                       << "~/.config/NorvaFileManager/" << "~/.local/share/NorvaFileManager/"
                                       << "~/.config/NorvaFileManager" << "~/.config/NorvaFileManager"
                                       << "root/etc/norvafilemanager/" << true;
    // service.ini beside the executable makes its folder both the application and defaults folder,
    // with the home folder as data root.
    QTest::newRow("build folder") << "build/bin" << true << "" << "build/bin/" << "~/"
                                  << "~/.config/NorvaFileManager" << "" << "build/bin/" << false;
    // NORVA_APP_FOLDER overrides the executable's folder even in the package layout, and the
    // result then counts as not installed.
    QTest::newRow("program folder named") << "root/usr/bin" << false << "demo/app" << "demo/app/" << "~/"
                                          << "~/.config/NorvaFileManager" << "" << "demo/app/" << false;
}

void TstPlatformPaths::layout()
{
    QFETCH(QString, program);
    QFETCH(bool, serviceIniBeside);
    QFETCH(QString, appFolderSetting);
    const QString root = m_dir.path() + u'/';
    // at maps a row path to an absolute one: a leading ~ becomes root plus home, so ~/.config/X
    // turns into <m_dir>/home/.config/X, and anything else is put under root.
    const auto at = [&](const QString &path) {
        return path.startsWith(u'~') ? root + QStringLiteral("home") + path.mid(1) : root + path;
    };
    QVERIFY(QDir().mkpath(at(program)));
    // Two rows share root/usr/bin, so service.ini is removed first to keep an earlier row's file
    // from deciding this one.
    QFile::remove(at(program) + QStringLiteral("/service.ini"));
    if (serviceIniBeside)
        QVERIFY(QFile(at(program) + QStringLiteral("/service.ini")).open(QIODevice::WriteOnly));
    if (!appFolderSetting.isEmpty())
        qputenv("NORVA_APP_FOLDER", QFile::encodeName(at(appFolderSetting)));

    const PlatformPaths paths = PlatformPaths::forProgram(at(program));

    QFETCH(QString, appFolder);
    // Expected folders keep a trailing slash exactly where the row gives one: appFolder ends in /,
    // userConfigDir does not.
    QCOMPARE(paths.appFolder, at(appFolder));
    QFETCH(QString, dataRoot);
    QCOMPARE(paths.dataRoot, at(dataRoot));
    QFETCH(QString, userConfig);
    QCOMPARE(paths.userConfigDir, at(userConfig));
    QFETCH(QString, machineConfig);
    // An empty expectation skips the machine folder, which then comes from the system's config
    // folder.
    if (!machineConfig.isEmpty())
        QCOMPARE(paths.machineConfigDir, at(machineConfig));
    QFETCH(QString, defaults);
    QCOMPARE(paths.defaultsFolder, at(defaults));
    QFETCH(bool, installed);
    QCOMPARE(paths.installed, installed);
}

QTEST_GUILESS_MAIN(TstPlatformPaths)
#include "tst_platformpaths.moc"
