/*
 * Tests ConfigStore and ServiceSettings. ConfigStore reads and writes Login.ini and the ini named
 * after the executable, creates folders, sets the system directory, and registers a driver in the
 * registry store. ServiceSettings searches for service.ini and for additions that override it, and
 * these tests also cover the SavedText encoding. Each TestEnvironment gives its test a private set
 * of folders, so files written by one test never reach another. Login.ini is kept in CP949 with
 * CRLF lines; values longer than 254 characters are cut on reading and refused on writing. Several
 * tests build an installed layout, with a user folder and a machine defaults folder, to check
 * which file decides.
 */
#include "platform/IniFile.h"
#include "platform/RegistryStore.h"
#include "platform/SafeWrite.h"
#include "config/ConfigStore.h"
#include "config/SavedText.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace norva;

// Qt Test runs each _data slot before its test, once per row, on a fresh environment.
class TstConfigStore : public QObject {
    Q_OBJECT
private slots:
    void readLoginIni_data();
    void readLoginIni();
    void writeLoginIniRoundTrip();
    void writeLoginIniKeepsOnlyWhatReadsBack_data();
    void writeLoginIniKeepsOnlyWhatReadsBack();
    void readAppIniUsesExecutableNamedFile();
    void ensureFolder();
    void systemDriveRootSetsSystemDirectory();
    void registerOdbcDriverWritesOnlyWhenMissing();
    void savedText_data();
    void savedText();
    void savedTextLayout();
    void serviceSettingsOfAnInstalledProgram();
    void machineLoginIniSeedsTheUsersFirst();
    void serviceIniAdditionsDecideFirst();
    void packageAdditionsGoWithTheirPackage();
    void shippedServiceIniIsRecognised();
};

void TstConfigStore::readLoginIni_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // The fallback comes back for a missing file, a missing key and an empty value alike.
    const QString fallback = QStringLiteral("DEFAULT");
    QTest::newRow("no file") << QByteArray() << fallback;
    QTest::newRow("key missing") << QByteArray("[FILEFOLDER]\r\nEXCEL=x\r\n") << fallback;
    // An empty value counts as absent, so the fallback is returned rather than an empty string.
    QTest::newRow("empty value") << QByteArray("[FILEFOLDER]\r\nFILEBACK=\r\n") << fallback;
    QTest::newRow("value") << QByteArray("[FILEFOLDER]\r\nFILEBACK=D:\\back\r\n") << QStringLiteral("D:\\back");
    // The value bytes are CP949, and the read must decode them to the Korean expected string
    // rather than treat them as UTF-8.
    QTest::newRow("korean cp949") << QByteArray("[FILEFOLDER]\r\nFILEBACK=D:\\\xB9\xE9\xBE\xF7\r\n")
                                  << QStringLiteral("D:\\백업");
    // A 300-character value reads back cut to its first 254 characters.
    QTest::newRow("300 characters") << QByteArray("[FILEFOLDER]\r\nFILEBACK=") + QByteArray(300, 'x') + "\r\n"
                                    << QString(254, u'x');
}

void TstConfigStore::readLoginIni()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    test::TestEnvironment env;
    // The "no file" row writes nothing, so the missing-file path is exercised.
    if (!content.isEmpty()) {
        // appFolder ends with a separator, so the file name is appended directly.
        QFile file(env.paths().appFolder + QStringLiteral("Login.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    SessionState session;
    ConfigStore config(env.paths(), session);
    QCOMPARE(config.ReadLoginIni(QStringLiteral("FILEFOLDER"), QStringLiteral("FILEBACK"), QStringLiteral("DEFAULT")),
             expected);
}

void TstConfigStore::writeLoginIniRoundTrip()
{
    test::TestEnvironment env;
    SessionState session;
    ConfigStore config(env.paths(), session);
    // Two sections written to one file must both survive and read back.
    QVERIFY(config.WriteLoginIni(QStringLiteral("PRGSTAT"), QStringLiteral("PROGRAMSTAT"), QStringLiteral("테스트")));
    QVERIFY(config.WriteLoginIni(QStringLiteral("SYSTEM"), QStringLiteral("MEUPDATE"), QStringLiteral("2011060918")));
    QCOMPARE(config.ReadLoginIni(QStringLiteral("PRGSTAT"), QStringLiteral("PROGRAMSTAT"), QStringLiteral("실시")),
             QStringLiteral("테스트"));
    QCOMPARE(config.ReadLoginIni(QStringLiteral("SYSTEM"), QStringLiteral("MEUPDATE"), QStringLiteral("2004090601")),
             QStringLiteral("2011060918"));
}

void TstConfigStore::writeLoginIniKeepsOnlyWhatReadsBack_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");  // empty: written and read back whole
    // 254 characters is the longest value that is written; 255 is refused, with the length in the
    // reason.
    QTest::newRow("254 characters") << QString(254, u'x') << QString();
    QTest::newRow("255 characters") << QString(255, u'x') << QStringLiteral("254자보다 긴 값은 그대로 저장할 수 없습니다 (255자).");
    QTest::newRow("Korean") << QStringLiteral("D:\\백업 자료") << QString();
    // é has no CP949 code, so the write is refused instead of storing a changed value.
    QTest::newRow("accented letter") << QStringLiteral("D:\\café")
                                     << QStringLiteral("설정 파일의 문자 코드(CP949)에 없는 문자가 들어 있습니다: é");
}

void TstConfigStore::writeLoginIniKeepsOnlyWhatReadsBack()
{
    QFETCH(QString, value);
    QFETCH(QString, reason);
    test::TestEnvironment env;
    SessionState session;
    ConfigStore config(env.paths(), session);
    const norva::WriteResult result = config.WriteLoginIni(QStringLiteral("FILEFOLDER"), QStringLiteral("FILEBACK"), value);
    if (reason.isEmpty()) {
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(config.ReadLoginIni(QStringLiteral("FILEFOLDER"), QStringLiteral("FILEBACK"), {}), value);
        return;
    }
    QVERIFY(!result.ok());
    // The error names the file as "Login.ini: " just before the reason.
    QVERIFY2(result.error.endsWith(QStringLiteral("Login.ini: ") + reason), qPrintable(result.error));
    // A refused write leaves no file at all, not even an empty one.
    QVERIFY(!QFileInfo::exists(env.paths().appFolder + QStringLiteral("Login.ini")));
}

void TstConfigStore::readAppIniUsesExecutableNamedFile()
{
    test::TestEnvironment env;
    SessionState session;
    ConfigStore config(env.paths(), session);
    // With no file, the value is an empty QString.
    QCOMPARE(config.ReadAppIni(QStringLiteral("SYSTEM"), QStringLiteral("LASTUPDATETIME")), QString());
    // The file takes the executable's name, norvafilemanager.ini, in appFolder.
    IniFile(env.paths().appFolder + QStringLiteral("norvafilemanager.ini"))
        .setValue(QStringLiteral("SYSTEM"), QStringLiteral("LASTUPDATETIME"), QStringLiteral("2011060918"));
    QCOMPARE(config.ReadAppIni(QStringLiteral("SYSTEM"), QStringLiteral("LASTUPDATETIME")), QStringLiteral("2011060918"));
}

void TstConfigStore::ensureFolder()
{
    test::TestEnvironment env;
    const QString root = env.root();
    // EnsureFolder creates a folder whose parent already exists.
    ConfigStore::EnsureFolder(root + QStringLiteral("/a"));
    QVERIFY(QFileInfo(root + QStringLiteral("/a")).isDir());

    // Only the last level is created.
    ConfigStore::EnsureFolder(root + QStringLiteral("/missing/b"));
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/missing")));

    // A file of that name stays a file.
    QFile file(root + QStringLiteral("/c"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ConfigStore::EnsureFolder(root + QStringLiteral("/c"));
    // The existing file is neither removed nor replaced by a folder.
    QVERIFY(QFileInfo(root + QStringLiteral("/c")).isFile());
}

void TstConfigStore::systemDriveRootSetsSystemDirectory()
{
    test::TestEnvironment env;
    SessionState session;
    ConfigStore config(env.paths(), session);
    // SystemDriveRoot returns dataRoot and also sets session.SystemDirectory under it;
    // RegisterOdbcDriver then builds the driver path from that field.
    QCOMPARE(config.SystemDriveRoot(), env.paths().dataRoot);
    QVERIFY(session.SystemDirectory.startsWith(env.paths().dataRoot));
}

void TstConfigStore::registerOdbcDriverWritesOnlyWhenMissing()
{
    test::TestEnvironment env;
    SessionState session;
    ConfigStore config(env.paths(), session);
    const QString key = QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\MySQL Driver(Exp)");
    RegistryStore machine(env.paths(), RegistryStore::Root::LocalMachine);

    // The first call writes the driver path, a UsageCount stored as the text "dword:00000001", and
    // an "Installed" entry in the drivers list.
    config.RegisterOdbcDriver();
    QCOMPARE(machine.stringValue(key, QStringLiteral("Driver")).value(),
             session.SystemDirectory + QStringLiteral("/myodbc3.dll"));
    QCOMPARE(machine.stringValue(key, QStringLiteral("UsageCount")).value(), QStringLiteral("dword:00000001"));
    QCOMPARE(machine.stringValue(QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\ODBC Drivers"),
                                 QStringLiteral("MySQL Driver(Exp)"))
                 .value(),
             QStringLiteral("Installed"));

    // An existing Driver value that differs from the expected one is kept by the second call, so
    // registration fills in only a missing key.
    machine.setString(key, QStringLiteral("Driver"), QStringLiteral("elsewhere"));
    config.RegisterOdbcDriver();
    QCOMPARE(machine.stringValue(key, QStringLiteral("Driver")).value(), QStringLiteral("elsewhere"));
}

void TstConfigStore::savedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("id") << QStringLiteral("demo_hq01") << QStringLiteral("demo_hq01");
    QTest::newRow("trimmed") << QStringLiteral("  kim ") << QStringLiteral("kim");
    QTest::newRow("punctuation") << QStringLiteral("a!~/Z") << QStringLiteral("a!~/Z");
    QTest::newRow("blank") << QStringLiteral("   ") << QString();
}

void TstConfigStore::savedText()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    // The encoding has four characters per character of the trimmed text; for example, "  kim "
    // becomes "kim" and 12 characters.
    const QString first = EncodeSavedText(text);
    QCOMPARE(first.size(), decoded.size() * 4);
    QCOMPARE(DecodeSavedText(first), decoded);
    // Blanks around an encoded string are ignored when decoding.
    QCOMPARE(DecodeSavedText(QStringLiteral(" ") + first + QStringLiteral(" ")), decoded);
}

void TstConfigStore::savedTextLayout()
{
    // The 3rd and 1st characters carry the code's hex digits; the others are noise, so encodings differ.
    const QString a = EncodeSavedText(QStringLiteral("A"));
    QCOMPARE(a.size(), 4);
    // The code of "A" is 0x41, so the third character is '4' and the first is '1'.
    QCOMPARE(QString(a.at(2)) + a.at(0), QStringLiteral("41"));
    QStringList encodings;
    // Twenty encodings of the same word must not all be equal, which shows the noise characters
    // vary.
    for (int i = 0; i < 20; ++i)
        encodings << EncodeSavedText(QStringLiteral("password"));
    encodings.removeDuplicates();
    QVERIFY(encodings.size() > 1);
    // Only positions 3 and 1 count: '4' and '1' make 0x41, and 'x' and 'y' are ignored.
    QCOMPARE(DecodeSavedText(QStringLiteral("1x4y")), QStringLiteral("A"));
}

// An installed program has no service.ini beside it and reads the administrator's copy; a copy beside the
// program (a build, a portable folder) always wins.
void TstConfigStore::serviceSettingsOfAnInstalledProgram()
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/bin/");
    const QString system = dir.path() + QStringLiteral("/etc");
    QDir().mkpath(program);
    QDir().mkpath(system);
    // With neither file present, the program's own path is returned even though the file is
    // absent.
    QCOMPARE(ServiceSettings::path(program, system), program + QStringLiteral("service.ini"));
    IniFile(system + QStringLiteral("/service.ini")).setValue(QStringLiteral("Relay"), QStringLiteral("SenderConstant"), QStringLiteral("x"));
    // Only the system copy exists, so its path wins.
    QCOMPARE(ServiceSettings::path(program, system), system + QStringLiteral("/service.ini"));
    IniFile(program + QStringLiteral("service.ini")).setValue(QStringLiteral("Relay"), QStringLiteral("SenderConstant"), QStringLiteral("y"));
    // Once both exist, the copy beside the program wins again.
    QCOMPARE(ServiceSettings::path(program, system), program + QStringLiteral("service.ini"));
}

namespace {

// An installed program's folders: the user's config folder for Login.ini, the package's for the defaults.
PlatformPaths installedPaths(const test::TestEnvironment &env)
{
    // Starts from the test environment and moves only the two folders; only the defaults folder is
    // created, so the user folder starts absent.
    PlatformPaths paths = env.paths();
    paths.appFolder = env.root() + QStringLiteral("/home/.config/NorvaFileManager/");
    paths.defaultsFolder = env.root() + QStringLiteral("/etc/norvafilemanager/");
    QDir().mkpath(paths.defaultsFolder);
    return paths;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing file gives a marker instead of empty bytes, so a failed comparison shows what was
    // wrong.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

// The machine's Login.ini stands for a user's until the first write, which starts from a copy of it; the
// machine's file is never written, and a user's own file is never replaced by it.
void TstConfigStore::machineLoginIniSeedsTheUsersFirst()
{
    test::TestEnvironment env;
    const PlatformPaths paths = installedPaths(env);
    const QByteArray machine("[SYSTEM]\r\nDBCONNIP=10.1.2.3:3307\r\nFTPCONNIP=10.1.2.4\r\n");
    QVERIFY(writeFileSafely(paths.defaultsFolder + QStringLiteral("Login.ini"), machine));
    SessionState session;
    ConfigStore config(paths, session);
    const QString system = QStringLiteral("SYSTEM");

    // Reading falls back to the machine's file and creates no user folder.
    QCOMPARE(config.ReadLoginIni(system, QStringLiteral("DBCONNIP"), {}), QStringLiteral("10.1.2.3:3307"));
    QVERIFY(!QFileInfo::exists(paths.appFolder));

    // The first write copies the machine's file and appends the new section; the expected bytes
    // show CP949 text and CRLF lines.
    QVERIFY(config.WriteLoginIni(QStringLiteral("PRGSTAT"), QStringLiteral("PROGRAMSTAT"), QStringLiteral("실시")));
    QCOMPARE(fileBytes(paths.appFolder + QStringLiteral("Login.ini")),
             machine + QByteArray("[PRGSTAT]\r\nPROGRAMSTAT=\xBD\xC7\xBD\xC3\r\n"));
    QCOMPARE(fileBytes(paths.defaultsFolder + QStringLiteral("Login.ini")), machine);

    // After the user's copy exists, a later change to the machine's file is not seen, neither on
    // reading nor after another write.
    QVERIFY(writeFileSafely(paths.defaultsFolder + QStringLiteral("Login.ini"), "[SYSTEM]\r\nDBCONNIP=10.9.9.9\r\n"));
    QCOMPARE(config.ReadLoginIni(system, QStringLiteral("DBCONNIP"), {}), QStringLiteral("10.1.2.3:3307"));
    QVERIFY(config.WriteLoginIni(system, QStringLiteral("MEUPDATE"), QStringLiteral("2026121301")));
    QCOMPARE(config.ReadLoginIni(system, QStringLiteral("DBCONNIP"), {}), QStringLiteral("10.1.2.3:3307"));
}

// A package that adds to the program brings its own file to service.ini.d; the last name decides first.
void TstConfigStore::serviceIniAdditionsDecideFirst()
{
    test::TestEnvironment env;
    const QString folder = env.paths().appFolder;
    QVERIFY(QDir().mkpath(folder + QStringLiteral("service.ini.d")));
    // 50-centre sets both keys; 90-site overrides only ModulePath, so VersionManager still comes
    // from 50-centre.
    QVERIFY(writeFileSafely(folder + QStringLiteral("service.ini.d/50-centre.ini"),
                            "[Kftc]\r\nModulePath=/usr/lib/centre.so\r\nVersionManager=/usr/bin/true\r\n"));
    QVERIFY(writeFileSafely(folder + QStringLiteral("service.ini.d/90-site.ini"), "[Kftc]\r\nModulePath=/opt/kftc.so\r\n"));
    // A .txt file in the folder is ignored, which is why ModulePath is not "/nowhere".
    QVERIFY(writeFileSafely(folder + QStringLiteral("service.ini.d/99-notes.txt"), "[Kftc]\r\nModulePath=/nowhere\r\n"));

    const ServiceSettings service = ServiceSettings::load(folder);
    QCOMPARE(service.kftcModulePath, QStringLiteral("/opt/kftc.so"));
    QCOMPARE(service.kftcVersionManager, QStringLiteral("/usr/bin/true"));
    // The central database host still comes from the environment's own service.ini.
    QCOMPARE(service.centralDb.host, test::TestEnvironment::databaseHost());
    // filePath names service.ini itself, not an addition.
    QCOMPARE(service.filePath, folder + QStringLiteral("service.ini"));
}

// The installed settings: the administrator's additions decide first, then those a package brings beside
// its library, then service.ini. A removed package takes its addition along.
void TstConfigStore::packageAdditionsGoWithTheirPackage()
{
    QTemporaryDir root;
    // The build's install folders are placed under the temporary root, so the real system folders
    // are not read.
    const QString etc = root.path() + QStringLiteral(NORVA_SYSTEM_CONFIG_DIR) + u'/';
    const QString package = root.path() + QStringLiteral(NORVA_INSTALLED_LIBRARY_DIR) + QStringLiteral("/service.ini.d");
    QVERIFY(QDir().mkpath(etc + QStringLiteral("service.ini.d")));
    QVERIFY(QDir().mkpath(package));
    QVERIFY(writeFileSafely(etc + QStringLiteral("service.ini"), "[Kftc]\r\nModulePath=/opt/kftc/CMSComm.so\r\n"));
    QVERIFY(writeFileSafely(etc + QStringLiteral("service.ini.d/90-site.ini"), "[Kftc]\r\nVersionManager=/opt/kftc/vm\r\n"));
    QVERIFY(writeFileSafely(package + QStringLiteral("/testcentre.ini"),
                            "[Kftc]\r\nModulePath=/usr/lib/centre.so\r\nVersionManager=/usr/bin/true\r\n"));

    ServiceSettings service = ServiceSettings::load(etc);
    // The package's addition overrides service.ini's ModulePath, while the administrator's 90-site
    // addition still decides VersionManager over the package's.
    QCOMPARE(service.kftcModulePath, QStringLiteral("/usr/lib/centre.so"));
    QCOMPARE(service.kftcVersionManager, QStringLiteral("/opt/kftc/vm"));

    // Removing the package's folder brings back service.ini's own ModulePath.
    QVERIFY(QDir(package).removeRecursively());
    service = ServiceSettings::load(etc);
    QCOMPARE(service.kftcModulePath, QStringLiteral("/opt/kftc/CMSComm.so"));
}

// Only the shipped file, byte for byte, counts as never edited.
void TstConfigStore::shippedServiceIniIsRecognised()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString file = folder + QStringLiteral("service.ini");
    // Copies the shipped file from the source tree byte for byte.
    QVERIFY(QFile::copy(QStringLiteral(NORVA_SOURCE_DIR "/config/service.ini"), file));
    QVERIFY(ServiceSettings::load(folder).shippedUnedited);
    // Makes the copy writable for its owner so that IniFile can change it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    // Changing a single value is enough to stop the file counting as unedited.
    QVERIFY(IniFile(file).setValue(QStringLiteral("CentralDb"), QStringLiteral("DefaultHost"), QStringLiteral("10.0.0.5")));
    QVERIFY(!ServiceSettings::load(folder).shippedUnedited);
    // The test environment's service file is not the shipped one.
    QVERIFY(!test::TestEnvironment().service().shippedUnedited);
}

QTEST_GUILESS_MAIN(TstConfigStore)
#include "tst_configstore.moc"
