#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace norva {

// The text a module left in a buffer: cut at the first NUL (or at the capacity when the module wrote
// none), decoded from code page 949 and trimmed.
QString moduleText(const char *data, qsizetype capacity);

// A text argument: code page 949 with its NUL, writable in place by the module.
class ModuleArgument {
public:
    explicit ModuleArgument(const QString &text);
    char *data() { return m_bytes.data(); }

private:
    QByteArray m_bytes;
};

// A caller-owned buffer of a fixed capacity, zeroed before the call. One spare NUL behind the capacity
// keeps reading bounded whatever the module wrote.
class ModuleBuffer {
public:
    explicit ModuleBuffer(qsizetype capacity) : m_bytes(static_cast<std::size_t>(capacity) + 1, '\0') {}
    char *data() { return m_bytes.data(); }
    qint32 capacity() const { return static_cast<qint32>(m_bytes.size() - 1); }
    QString text() const { return moduleText(m_bytes.data(), capacity()); }
    // Puts a text in before the call (cut to leave room for its NUL).
    void setText(const QString &text);

private:
    std::vector<char> m_bytes;
};

}  // namespace norva
