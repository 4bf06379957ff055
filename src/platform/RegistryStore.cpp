/*
 * Keeps each emulated registry root in one INI file: the current-user root under the user config
 * folder, and the machine root under the machine config folder. Each write first makes that folder
 * and returns its failure before the file is touched. UserSettings maps an application and section
 * onto a key path in the current-user root.
 */
#include "platform/RegistryStore.h"

#include "platform/PlatformPaths.h"
#include "platform/SafeMove.h"

namespace norva {

RegistryStore::RegistryStore(const PlatformPaths &paths, Root root)
    : m_folder(root == Root::CurrentUser ? paths.userConfigDir : paths.machineConfigDir),
      m_file(m_folder + (root == Root::CurrentUser ? QStringLiteral("/HKEY_CURRENT_USER.ini")
                                                   : QStringLiteral("/HKEY_LOCAL_MACHINE.ini")))
{
}

WriteResult RegistryStore::ensureFolder() const
{
    // Carries makeFolders's text, which is empty when the folder stands and otherwise says why it
    // could not be made.
    return {makeFolders(m_folder)};
}

bool RegistryStore::keyExists(const QString &keyPath) const
{
    return m_file.hasSection(keyPath);
}

WriteResult RegistryStore::createKey(const QString &keyPath)
{
    if (WriteResult folder = ensureFolder(); !folder)
        return folder;
    return m_file.ensureSection(keyPath);
}

std::optional<QString> RegistryStore::stringValue(const QString &keyPath, const QString &name) const
{
    return m_file.value(keyPath, name);
}

WriteResult RegistryStore::setString(const QString &keyPath, const QString &name, const QString &data)
{
    if (WriteResult folder = ensureFolder(); !folder)
        return folder;
    return m_file.setValue(keyPath, name, data);
}

WriteResult RegistryStore::setDword(const QString &keyPath, const QString &name, quint32 data)
{
    // The value is stored as eight lowercase hex digits, zero-padded, so 255 is stored as
    // "dword:000000ff".
    return setString(keyPath, name,
                     QStringLiteral("dword:%1").arg(data, 8, 16, QLatin1Char('0')));
}

UserSettings::UserSettings(const PlatformPaths &paths) : m_store(paths, RegistryStore::Root::CurrentUser) {}

QString UserSettings::keyPath(const QString &application, const QString &section)
{
    // Application "App" and section "Main" give "Software\VB and VBA Program Settings\App\Main".
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + application + u'\\' + section;
}

QString UserSettings::value(const QString &application, const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    // Only a missing value falls back to the default; a value stored as empty stays empty.
    return m_store.stringValue(keyPath(application, section), key).value_or(defaultValue);
}

WriteResult UserSettings::save(const QString &application, const QString &section, const QString &key,
                        const QString &value)
{
    return m_store.setString(keyPath(application, section), key, value);
}

}  // namespace norva
