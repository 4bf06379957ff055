/*
 * Decides which settings file the centre uses and which centre folder that file names. Both the
 * module library and the preparation tool call these functions, so they resolve the same folder.
 * An environment variable overrides the search. Otherwise the first existing file among the
 * candidates is used, and with no file or no folder entry the user's default data folder is used.
 */
#include "CentreSettings.h"

#include "platform/IniFile.h"
#include "platform/PlatformPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kftccentre {
namespace {

const QString kFileName = QStringLiteral("kftc-test-centre.ini");

QString userDefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/NorvaFileManager/kftc-centre");
}

}  // namespace

QString centreSettingsFile(const QString &libraryFolder)
{
    // The variable wins even when the file it names does not exist. The search below is then
    // skipped.
    if (const QString fromEnvironment = qEnvironmentVariable("NORVA_KFTC_CENTRE_INI"); !fromEnvironment.isEmpty())
        return fromEnvironment;
    if (libraryFolder.isEmpty())
        return {};
    // A file beside the library comes before the package's configuration folder. The first
    // candidate that exists is returned.
    for (const QString &candidate :
         {libraryFolder + u'/' + kFileName,
          norva::packageFolder(libraryFolder, QStringLiteral(NORVA_SYSTEM_CONFIG_FROM_LIBRARY)) + kFileName}) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString centreFolderOf(const QString &settingsFile)
{
    QString folder;
    if (!settingsFile.isEmpty()) {
        folder = norva::IniFile(settingsFile)
                     .value(QStringLiteral("Centre"), QStringLiteral("Folder"))
                     .value_or(QString())
                     .trimmed();
    }
    // Only a leading "~/" is expanded. mid(1) keeps the slash, so "~/centre" becomes the home path
    // followed by "/centre".
    if (folder.startsWith(QStringLiteral("~/")))
        folder = QDir::homePath() + folder.mid(1);
    return folder.isEmpty() ? userDefaultFolder() : folder;
}

QString centreSettingsSource(const QString &settingsFile)
{
    return settingsFile.isEmpty()
               ? QStringLiteral("테스트센터 설정 파일 없음, 사용자별 기본 폴더 %1").arg(userDefaultFolder())
               : QStringLiteral("테스트센터 설정: %1").arg(settingsFile);
}

}  // namespace kftccentre
