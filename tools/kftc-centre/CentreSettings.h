#pragma once

#include <QString>

namespace kftccentre {

// The centre's settings file, read alike by the module library and by the preparation tool:
// $NORVA_KFTC_CENTRE_INI, else kftc-test-centre.ini in `libraryFolder` (the folder of the module library).
QString centreSettingsFile(const QString &libraryFolder);

// The centre folder that [Centre] Folder of the settings file names; empty when there is none.
QString centreFolderOf(const QString &settingsFile);

}  // namespace kftccentre
