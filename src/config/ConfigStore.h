#pragma once

#include "platform/PlatformPaths.h"
#include "platform/RegistryStore.h"

#include <QString>

#include <optional>

namespace norva {

class Prompt;
struct SessionState;

// Login.ini and the executable-named INI in the program folder (an installed program: the user's config
// folder, with the machine's Login.ini as the first one), the per-user settings and the registry values
// written for other programs, and the folder helpers every subsystem uses.
class ConfigStore {
public:
    ConfigStore(const PlatformPaths &paths, SessionState &session);

    // Values longer than 254 characters are cut, as the 255-character read buffer of the Windows program did.
    QString ReadLoginIni(const QString &section, const QString &key, const QString &defaultValue) const;
    // Refuses a value that would not read back as written (loginIniRefusal), leaving the file as it was.
    WriteResult WriteLoginIni(const QString &section, const QString &key, const QString &value);
    // Why a value cannot be kept in Login.ini as it is (IniFile::unstorableReason, or longer than a read
    // returns), or nothing.
    static std::optional<QString> loginIniRefusal(const QString &value);
    QString ReadAppIni(const QString &section, const QString &key) const;

    // The folder that stands in for "C:\", always ending in "/"; refreshes SystemDirectory.
    QString SystemDriveRoot();
    void RegisterOdbcDriver();

    // Creates the last level of the path when nothing of that name exists.
    static void EnsureFolder(const QString &path);

    const PlatformPaths &paths() const { return m_paths; }
    UserSettings &userSettings() { return m_userSettings; }
    RegistryStore &currentUserRegistry() { return m_currentUser; }

    static constexpr int kMaxValueLength = 254;

    // Tells the user when a settings write failed (the lead line and the system's reason); true when it
    // succeeded.
    static bool reportWrite(Prompt &prompt, const WriteResult &result);

private:
    QString loginIniPath() const;
    QString machineLoginIniPath() const;

    PlatformPaths m_paths;
    SessionState &m_session;
    UserSettings m_userSettings;
    RegistryStore m_currentUser;
    RegistryStore m_localMachine;
};

}  // namespace norva
