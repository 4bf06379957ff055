#include "platform/PlatformPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace norva {
namespace {

// Absolute, because start-up makes the program folder the current directory.
QString fromEnv(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return QDir(value.isEmpty() ? fallback : value).absolutePath();
}

QString systemConfigDir()
{
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    return dirs.isEmpty() ? QStringLiteral("/etc/xdg") : dirs.last();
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
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

PlatformPaths PlatformPaths::fromEnvironment()
{
    const QString appName = QStringLiteral("NorvaFileManager");
    PlatformPaths paths;
    paths.appFolder = withTrailingSlash(fromEnv("NORVA_APP_FOLDER", QCoreApplication::applicationDirPath()));
    paths.dataRoot = withTrailingSlash(fromEnv("NORVA_DATA_ROOT", QDir::homePath()));
    paths.userConfigDir = fromEnv(
        "NORVA_CONFIG_HOME",
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + appName);
    paths.machineConfigDir = fromEnv("NORVA_MACHINE_CONFIG", systemConfigDir() + u'/' + appName);
    return paths;
}

PlatformPaths PlatformPaths::under(const QString &root)
{
    PlatformPaths paths;
    paths.appFolder = withTrailingSlash(root + QStringLiteral("/app"));
    paths.dataRoot = withTrailingSlash(root + QStringLiteral("/drive"));
    paths.userConfigDir = root + QStringLiteral("/user-config");
    paths.machineConfigDir = root + QStringLiteral("/machine-config");
    for (const QString &dir : {paths.appFolder, paths.dataRoot, paths.userConfigDir, paths.machineConfigDir})
        QDir().mkpath(dir);
    return paths;
}

}  // namespace norva
