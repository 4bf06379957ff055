#include "config/ServiceSettings.h"

#include "platform/IniFile.h"
#include "platform/PlatformPaths.h"

namespace norva {

HostAddress HostAddress::parse(const QString &text, quint16 defaultPort)
{
    HostAddress address{text.trimmed(), defaultPort};
    const qsizetype colon = address.host.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const uint port = address.host.mid(colon + 1).toUInt(&ok);
        if (ok && port > 0 && port <= 65535) {
            address.port = static_cast<quint16>(port);
            address.host.truncate(colon);
        }
    }
    return address;
}

QString ServiceSettings::path(const QString &appFolder, const QString &systemFolder)
{
    return besideOrInstalled(appFolder, systemFolder, fileName());
}

ServiceSettings ServiceSettings::load(const QString &appFolder)
{
    const IniFile file(path(appFolder, QStringLiteral(NORVA_SYSTEM_CONFIG_DIR)));
    auto read = [&file](const char *section, const char *key) {
        return file.value(QString::fromLatin1(section), QString::fromLatin1(key)).value_or(QString());
    };
    ServiceSettings s;
    s.centralDb = {read("CentralDb", "DefaultHost"), read("CentralDb", "Database"), read("CentralDb", "User"),
                   read("CentralDb", "Password")};
    s.noticeBoard = {read("NoticeBoard", "Host"), read("NoticeBoard", "Database"), read("NoticeBoard", "User"),
                     read("NoticeBoard", "Password")};
    s.noticeWebHost = read("NoticeBoard", "WebHost");
    s.updateDefaultHost = read("Update", "DefaultHost");
    s.updateUser = read("Update", "User");
    s.updatePassword = read("Update", "Password");
    s.updateRemoteFolder = read("Update", "RemoteFolder");
    s.updatePublicKey = read("Update", "PublicKey");
    s.startCode = read("Admin", "StartCode");
    s.relaySenderConstant = read("Relay", "SenderConstant");
    s.pricePageUrl = read("Web", "PricePageUrl");
    s.kftcModulePath = read("Kftc", "ModulePath");
    return s;
}

}  // namespace norva
