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
    // replaced whole through writeFileSafely, so a failed write leaves it as it was. A name or value that
    // would not read back as written is refused (unstorableReason).
    WriteResult setValue(const QString &section, const QString &key, const QString &value);
    WriteResult ensureSection(const QString &section);

    // Why a name or value would not read back as written, or nothing: a line break would start a line of its
    // own, a character CP949 lacks would be saved as '?', blanks at either end are trimmed and enclosing
    // quotes removed on reading.
    static std::optional<QString> unstorableReason(const QString &text);

private:
    QString m_path;
};

}  // namespace norva
