#pragma once

#include "platform/IniFile.h"

#include <QString>

#include <optional>

namespace norva {

struct PlatformPaths;

// A registry root kept in an INI file: one section per key path (for example
// "Software\Ledra\Ledra\Config"), one entry per value. DWORD values are kept as "dword:XXXXXXXX".
class RegistryStore {
public:
    enum class Root { CurrentUser, LocalMachine };

    RegistryStore(const PlatformPaths &paths, Root root);

    bool keyExists(const QString &keyPath) const;
    // Every write goes through the INI file's safe write; a failure says why.
    WriteResult createKey(const QString &keyPath);
    std::optional<QString> stringValue(const QString &keyPath, const QString &name) const;
    WriteResult setString(const QString &keyPath, const QString &name, const QString &data);
    WriteResult setDword(const QString &keyPath, const QString &name, quint32 data);

private:
    WriteResult ensureFolder() const;

    QString m_folder;
    IniFile m_file;
};

// The per-user settings store of the Windows program (SaveSetting/GetSetting), kept in the current-user
// registry root under the same application, section and key names.
class UserSettings {
public:
    explicit UserSettings(const PlatformPaths &paths);

    QString value(const QString &application, const QString &section, const QString &key,
                  const QString &defaultValue = {}) const;
    WriteResult save(const QString &application, const QString &section, const QString &key, const QString &value);

private:
    static QString keyPath(const QString &application, const QString &section);
    RegistryStore m_store;
};

}  // namespace norva
