#include "config/ServiceSettings.h"

#include "platform/IniFile.h"
#include "platform/PlatformPaths.h"
#include "platform/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace norva {
namespace {

// Compared by content, so that a copy the administrator has not touched yet is recognised wherever it lies.
bool isShippedFile(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path).isEmpty())
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex() == QByteArrayLiteral(NORVA_SHIPPED_SERVICE_INI_SHA256);
}

// The *.ini files of a folder, the last name first.
void addFolder(std::vector<IniFile> &files, const QString &folder)
{
    const QDir additions(folder);
    for (const QString &name : additions.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::Reversed))
        files.emplace_back(additions.filePath(name));
}

// The files that make up the settings, the one that decides first: the administrator's *.ini files of the
// folder "service.ini.d" beside service.ini, then, for the installed service.ini, those that packages bring
// in "service.ini.d" of the package's library folder, then service.ini itself. A package that adds to the
// program (the KFTC test centre) brings a file of its own there instead of editing the administrator's
// service.ini; outside /etc it is no configuration file of dpkg, so it goes when its package is removed
// and no setting is left pointing at a library that went with it.
std::vector<IniFile> settingsFiles(const QString &mainFile)
{
    const QFileInfo main(mainFile);
    std::vector<IniFile> files;
    addFolder(files, main.absolutePath() + u'/' + main.fileName() + QStringLiteral(".d"));
    const QString systemFolder = QStringLiteral(NORVA_SYSTEM_CONFIG_DIR);
    if (QDir::cleanPath(main.absolutePath()).endsWith(systemFolder))
        addFolder(files, packageFolder(main.absolutePath(), QStringLiteral(NORVA_LIBRARY_FROM_SYSTEM_CONFIG)) +
                             main.fileName() + QStringLiteral(".d"));
    files.emplace_back(mainFile);
    return files;
}

}  // namespace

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

QString ServiceSettings::path(const QString &folder, const QString &systemFolder)
{
    return besideOrInstalled(folder, systemFolder, fileName());
}

ServiceSettings ServiceSettings::load(const QString &folder)
{
    const IniFile file(path(folder, QStringLiteral(NORVA_SYSTEM_CONFIG_DIR)));
    const std::vector<IniFile> files = settingsFiles(file.path());
    auto read = [&files](const char *section, const char *key) {
        for (const IniFile &each : files) {
            if (auto value = each.value(QString::fromLatin1(section), QString::fromLatin1(key)))
                return *value;
        }
        return QString();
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
    s.kftcVersionManager = read("Kftc", "VersionManager");
    s.filePath = file.path();
    s.shippedUnedited = isShippedFile(file.path());
    return s;
}

}  // namespace norva
