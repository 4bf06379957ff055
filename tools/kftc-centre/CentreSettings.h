#pragma once

#include <QString>

namespace kftccentre {

// The centre's settings file, read alike by the module library and by the preparation tool:
// $NORVA_KFTC_CENTRE_INI, else kftc-test-centre.ini in `libraryFolder` (the folder of the module library; a
// build), else the package's kftc-test-centre.ini in /etc/norvafilemanager (found from the library folder, so
// an unpacked package finds its own). Empty when there is none.
QString centreSettingsFile(const QString &libraryFolder);

// The centre folder that [Centre] Folder of the settings file names ("~/" at its start stands for the home
// folder); without one, the user's own: $XDG_DATA_HOME/NorvaFileManager/kftc-centre
// (~/.local/share/NorvaFileManager/kftc-centre).
QString centreFolderOf(const QString &settingsFile);

// Where the centre's folder comes from, for its messages: the settings file, or the user's default folder.
QString centreSettingsSource(const QString &settingsFile);

}  // namespace kftccentre
