#pragma once

#include <QFile>
#include <QString>

namespace norvacms {

// A file named on the command line, open for reading: a regular file (after following links), or standard
// input for "-". Anything else (a folder, a FIFO, a device) is refused with its reason instead of read.
class InputFile {
public:
    explicit InputFile(const QString &path);

    bool isOpen() const { return m_reason.isEmpty(); }
    // Why it cannot be read, in the system's words where the system gave a reason.
    const QString &reason() const { return m_reason; }
    QIODevice &device() { return m_file; }
    // The CMS file name its checks go by: the file's own name, or for standard input the file name its
    // header record carries (the bytes are read ahead and stay to be read).
    const QString &name() const { return m_name; }

    static bool isStandardInput(const QString &path) { return path == u"-"; }

private:
    QFile m_file;
    QString m_name;
    QString m_reason;
};

}  // namespace norvacms
