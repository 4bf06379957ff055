#pragma once

#include <QString>

namespace norva {

// Where this PC keeps things. On Windows these are the program folder, the system drive and the registry;
// here each is a folder that the environment can move (the demo and the tests keep everything in one place):
//   NORVA_APP_FOLDER      program folder (Login.ini, service.ini); default: the executable's folder
//   NORVA_DATA_ROOT       stands in for the system drive "C:\"; default: the user's home folder
//   NORVA_CONFIG_HOME     per-user store (HKEY_CURRENT_USER); default: the user's config folder
//   NORVA_MACHINE_CONFIG  machine store (HKEY_LOCAL_MACHINE); default: the system's config folder
struct PlatformPaths {
    QString appFolder;         // always ends in "/"
    QString dataRoot;          // always ends in "/"
    QString userConfigDir;
    QString machineConfigDir;

    static PlatformPaths fromEnvironment();
    // Every path under one folder; used by tests.
    static PlatformPaths under(const QString &root);
};

QString withTrailingSlash(const QString &path);

// The file `name` in `besideFolder`, unless only the installed copy in `installedFolder` exists: a build runs
// with its files beside it, an installed program finds them in the package's folders.
QString besideOrInstalled(const QString &besideFolder, const QString &installedFolder, const QString &name);

}  // namespace norva
