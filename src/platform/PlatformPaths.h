#pragma once

#include <QString>

namespace norva {

// Where this PC keeps things. On Windows these are the program folder, the system drive and the registry.
// Here a program runs in one of two layouts:
//  - from its own folder (a build, the demo, the Windows layout): the folder holds service.ini, and Login.ini
//    and the update stamp file are kept beside the program, as the Windows program keeps them;
//  - installed (no service.ini beside it, as in the Debian package): nothing is written where the program
//    lies. Login.ini, the update stamp file and both stores are the user's, in $XDG_CONFIG_HOME/NorvaFileManager
//    (~/.config/NorvaFileManager); what the program makes (the folders that stand in for "C:\") is in
//    $XDG_DATA_HOME/NorvaFileManager (~/.local/share/NorvaFileManager); service.ini and the machine's first
//    Login.ini are read from the package's settings folder (/etc/norvafilemanager, found from the program's
//    own folder, so an unpacked package finds its own).
// The environment can move each folder (the demo and the tests keep everything in one place):
//   NORVA_APP_FOLDER      program folder (Login.ini, service.ini); the program-folder layout in that folder
//   NORVA_DATA_ROOT       stands in for the system drive "C:\"
//   NORVA_CONFIG_HOME     per-user store (HKEY_CURRENT_USER)
//   NORVA_MACHINE_CONFIG  machine store (HKEY_LOCAL_MACHINE)
struct PlatformPaths {
    QString appFolder;         // Login.ini and the update stamp file; always ends in "/"
    QString dataRoot;          // always ends in "/"
    QString userConfigDir;
    QString machineConfigDir;
    // Settings the program reads and never writes: service.ini, and the Login.ini that seeds a user's first
    // one. The program folder itself in the program-folder layout. Always ends in "/".
    QString defaultsFolder;
    // The installed layout: the package manager, not the program, replaces the program.
    bool installed = false;

    static PlatformPaths fromEnvironment();
    // The layout of a program whose executable lies in `programFolder`, with the environment's folders.
    static PlatformPaths forProgram(const QString &programFolder);
    // Every path under one folder (the program-folder layout); used by tests.
    static PlatformPaths under(const QString &root);
};

QString withTrailingSlash(const QString &path);

// The file `name` in `besideFolder`, unless only the installed copy in `installedFolder` exists: a build runs
// with its files beside it, an installed program finds them in the package's folders.
QString besideOrInstalled(const QString &besideFolder, const QString &installedFolder, const QString &name);

// The package's folder `relative` (as the package lays it out from its program folder, for example
// "../lib/norvafilemanager") seen from `programFolder`; always ends in "/".
QString packageFolder(const QString &programFolder, const QString &relative);

}  // namespace norva
