#pragma once

#include <QString>

#include <optional>

namespace norva {

// A private-profile INI file as Windows reads and writes it: CP949 text, "[Section]" and "key=value" lines,
// section and key names compared without regard to case, blanks around names and values ignored.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }

    // The value, or nothing when the file, the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;

    // Creates the file, the section and the key as needed; other lines stay as they were.
    bool setValue(const QString &section, const QString &key, const QString &value);
    bool ensureSection(const QString &section);

private:
    QString m_path;
};

}  // namespace norva
