#include "CentreSettings.h"

#include "platform/IniFile.h"

namespace kftccentre {

QString centreSettingsFile(const QString &libraryFolder)
{
    const QString fromEnvironment = qEnvironmentVariable("NORVA_KFTC_CENTRE_INI");
    if (!fromEnvironment.isEmpty() || libraryFolder.isEmpty())
        return fromEnvironment;
    return libraryFolder + QStringLiteral("/kftc-test-centre.ini");
}

QString centreFolderOf(const QString &settingsFile)
{
    if (settingsFile.isEmpty())
        return {};
    return norva::IniFile(settingsFile).value(QStringLiteral("Centre"), QStringLiteral("Folder")).value_or(QString());
}

}  // namespace kftccentre
