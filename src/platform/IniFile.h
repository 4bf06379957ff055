#pragma once

#include "platform/SafeWrite.h"

#include <QString>

#include <optional>

namespace norva {

// A private-profile INI file as Windows reads and writes it: CP949 text, "[Section]" and "key=value" lines,
// section and key names compared without regard to case, blanks around names and values ignored. Only a
// regular file is read (a FIFO in its place is never waited on).
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }

    // The value, or nothing when the file, the section or the key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;

    // Creates the file, the section and the key as needed; every other line keeps its bytes. The file is
    // replaced whole through writeFileSafely, so a failed write leaves it as it was. A line break in the
    // section, key or value is refused: it would end the line and start a line of its own.
    WriteResult setValue(const QString &section, const QString &key, const QString &value);
    WriteResult ensureSection(const QString &section);

private:
    QString m_path;
};

}  // namespace norva
