/*
 * Works out the folders where the program reads and writes, in one of two layouts. forProgram
 * picks the layout once: a NORVA_APP_FOLDER setting or a service.ini beside the executable means
 * the program-folder layout, and anything else means the installed one. Each folder then comes
 * from its environment variable or, when that is unset or empty, a fallback for the layout.
 * forProgram creates no folder; under puts every folder below one root and makes them.
 */
#include "platform/PlatformPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace norva {
namespace {

const QString kAppName = QStringLiteral("NorvaFileManager");

// Absolute, because start-up makes the program folder the current directory.
QString fromEnv(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    // An empty variable counts as unset. A relative value is resolved against the current
    // directory, so "drive" run from /opt/norva gives /opt/norva/drive.
    return QDir(value.isEmpty() ? fallback : value).absolutePath();
}

QString systemConfigDir()
{
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first listed location is the user's own, so the last one stands for the system-wide
    // folder; /etc/xdg is used when Qt lists none.
    return dirs.isEmpty() ? QStringLiteral("/etc/xdg") : dirs.last();
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + u'/' + kAppName;
}

}  // namespace

QString withTrailingSlash(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

QString besideOrInstalled(const QString &besideFolder, const QString &installedFolder, const QString &name)
{
    const QString beside = withTrailingSlash(besideFolder) + name;
    const QString installed = withTrailingSlash(installedFolder) + name;
    // The beside path also wins when neither file exists, so a caller that reports a missing file
    // names the beside one.
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

QString packageFolder(const QString &programFolder, const QString &relative)
{
    // For example, "/opt/x/bin" with "../lib/x" gives "/opt/x/lib/x/".
    return withTrailingSlash(QDir::cleanPath(QDir(programFolder).absoluteFilePath(relative)));
}

PlatformPaths PlatformPaths::fromEnvironment()
{
    return forProgram(QCoreApplication::applicationDirPath());
}

PlatformPaths PlatformPaths::forProgram(const QString &programFolder)
{
    const QString appFolderSetting = qEnvironmentVariable("NORVA_APP_FOLDER");
    const bool installed =
        appFolderSetting.isEmpty() && !QFileInfo::exists(withTrailingSlash(programFolder) + QStringLiteral("service.ini"));
    PlatformPaths paths;
    paths.installed = installed;
    paths.userConfigDir = fromEnv("NORVA_CONFIG_HOME", userFolder(QStandardPaths::GenericConfigLocation));
    if (installed) {
        paths.appFolder = withTrailingSlash(paths.userConfigDir);
        paths.dataRoot = withTrailingSlash(fromEnv("NORVA_DATA_ROOT", userFolder(QStandardPaths::GenericDataLocation)));
        // The machine store holds only the ODBC driver entry, written for this user's programs: the user's
        // own copy, since nothing under /etc is written at run time.
        paths.machineConfigDir = fromEnv("NORVA_MACHINE_CONFIG", paths.userConfigDir);
        paths.defaultsFolder = packageFolder(programFolder, QStringLiteral(NORVA_SYSTEM_CONFIG_FROM_BINDIR));
    } else {
        paths.appFolder = withTrailingSlash(fromEnv("NORVA_APP_FOLDER", programFolder));
        paths.dataRoot = withTrailingSlash(fromEnv("NORVA_DATA_ROOT", QDir::homePath()));
        paths.machineConfigDir = fromEnv("NORVA_MACHINE_CONFIG", systemConfigDir() + u'/' + kAppName);
        paths.defaultsFolder = paths.appFolder;
    }
    return paths;
}

PlatformPaths PlatformPaths::under(const QString &root)
{
    PlatformPaths paths;
    paths.appFolder = withTrailingSlash(root + QStringLiteral("/app"));
    paths.dataRoot = withTrailingSlash(root + QStringLiteral("/drive"));
    // The two config folders get no trailing slash here, as in forProgram, where fromEnv never
    // adds one.
    paths.userConfigDir = root + QStringLiteral("/user-config");
    paths.machineConfigDir = root + QStringLiteral("/machine-config");
    paths.defaultsFolder = paths.appFolder;
    for (const QString &dir : {paths.appFolder, paths.dataRoot, paths.userConfigDir, paths.machineConfigDir})
        QDir().mkpath(dir);
    return paths;
}

}  // namespace norva
