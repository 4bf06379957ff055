/*
 * Reads and writes the program's settings files and the registry entries other programs look for.
 * Login.ini is read from the user's application folder, or from the machine's defaults folder
 * while the user has none. The first write copies the machine file into place before changing the
 * key. Every value read is cut to kMaxValueLength characters, and a value that would not read back
 * unchanged is refused before anything is written. SystemDriveRoot also refreshes
 * SessionState::SystemDirectory, and RegisterOdbcDriver calls it to build the driver path.
 */
#include "config/ConfigStore.h"

#include "platform/IniFile.h"
#include "platform/NativePath.h"
#include "platform/Prompt.h"
#include "platform/SafeMove.h"
#include "config/SessionState.h"

#include <QDir>
#include <QFileInfo>

namespace norva {
namespace {

const QString kOdbcDriverKey = QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\MySQL Driver(Exp)");
const QString kOdbcDriversKey = QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\ODBC Drivers");

QString readCut(const IniFile &file, const QString &section, const QString &key, const QString &defaultValue)
{
    // A missing key and a key stored with an empty value both give the caller's default; only a
    // non-empty stored value wins.
    const QString value = file.value(section, key).value_or(QString()).left(ConfigStore::kMaxValueLength);
    return value.isEmpty() ? defaultValue : value;
}

}  // namespace

ConfigStore::ConfigStore(const PlatformPaths &paths, SessionState &session)
    : m_paths(paths),
      m_session(session),
      m_userSettings(paths),
      m_currentUser(paths, RegistryStore::Root::CurrentUser),
      m_localMachine(paths, RegistryStore::Root::LocalMachine)
{
}

QString ConfigStore::loginIniPath() const
{
    return m_paths.appFolder + QStringLiteral("Login.ini");
}

QString ConfigStore::machineLoginIniPath() const
{
    return m_paths.defaultsFolder + QStringLiteral("Login.ini");
}

// Until the user has a Login.ini of their own, the machine's one (if any) stands for it.
QString ConfigStore::ReadLoginIni(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QString own = loginIniPath();
    // The choice depends only on whether the user's file exists: a key missing from an existing
    // user file does not fall back to the machine file.
    return readCut(IniFile(QFileInfo::exists(own) ? own : machineLoginIniPath()), section, key, defaultValue);
}

// The user's first Login.ini starts as a copy of the machine's one, so a write keeps the machine's settings.
std::optional<QString> ConfigStore::loginIniRefusal(const QString &value)
{
    if (auto reason = IniFile::unstorableReason(value))
        return reason;
    // A longer value would come back shortened by readCut, so it is refused. For example, a
    // 300-character value would be read back as its first 254 characters.
    if (value.size() > kMaxValueLength)
        return QStringLiteral("%1자보다 긴 값은 그대로 저장할 수 없습니다 (%2자).").arg(kMaxValueLength).arg(value.size());
    return std::nullopt;
}

WriteResult ConfigStore::WriteLoginIni(const QString &section, const QString &key, const QString &value)
{
    // The value is checked before any folder is made or file is copied, so a refused value leaves
    // the disk untouched.
    if (const auto refused = loginIniRefusal(value))
        return {pathFailure(loginIniPath(), *refused)};
    const QString own = loginIniPath();
    if (!QFileInfo::exists(own)) {
        // makeFolders reports success as an empty string; any text is the failure to hand back.
        if (const QString failure = makeFolders(m_paths.appFolder); !failure.isEmpty())
            return {failure};
        const QString machine = machineLoginIniPath();
        // When both paths are the same, the file is not copied onto itself. When no machine file
        // exists, setValue starts a new file.
        if (machine != own && QFileInfo::exists(machine)) {
            if (WriteResult seeded = copyFileSafely(machine, own); !seeded)
                return seeded;
        }
    }
    return IniFile(own).setValue(section, key, value);
}

bool ConfigStore::reportWrite(Prompt &prompt, const WriteResult &result)
{
    if (!result)
        prompt.inform(QStringLiteral("설정을 저장하지 못하였습니다.\n\n") + result.error);
    return result.ok();
}

QString ConfigStore::ReadAppIni(const QString &section, const QString &key) const
{
    return readCut(IniFile(m_paths.appFolder + QStringLiteral("norvafilemanager.ini")), section, key, {});
}

QString ConfigStore::SystemDriveRoot()
{
    // Side effect callers rely on: RegisterOdbcDriver calls this only to fill SystemDirectory
    // before reading it.
    m_session.SystemDirectory = m_paths.dataRoot + QStringLiteral("Windows/System32");
    return m_paths.dataRoot;
}

void ConfigStore::RegisterOdbcDriver()
{
    // An existing key is left exactly as it is, so running this on every start changes nothing
    // once the entry is there.
    if (m_localMachine.keyExists(kOdbcDriverKey))
        return;
    SystemDriveRoot();
    const QString driver = m_session.SystemDirectory + QStringLiteral("/myodbc3.dll");
    // A user without rights to the machine store simply gets no entry.
    m_localMachine.createKey(kOdbcDriverKey);
    m_localMachine.setString(kOdbcDriverKey, QStringLiteral("Driver"), driver);
    m_localMachine.setString(kOdbcDriverKey, QStringLiteral("Setup"), driver);
    m_localMachine.setDword(kOdbcDriverKey, QStringLiteral("UsageCount"), 1);
    m_localMachine.createKey(kOdbcDriversKey);
    m_localMachine.setString(kOdbcDriversKey, QStringLiteral("MySQL Driver(Exp)"), QStringLiteral("Installed"));
}

void ConfigStore::EnsureFolder(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    // QDir::mkdir makes one level only, so a missing parent makes this do nothing. The result is
    // not checked.
    QDir().mkdir(path);
}

}  // namespace norva
