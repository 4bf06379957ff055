#pragma once

#include <QString>
#include <QStringList>

namespace norva {

// A folder held open while its files are listed and read: each file is then found by its own name, without
// walking the folder's whole path again. A folder of a year's files holds hundreds of names; each is matched
// as the system gives it, and only a match is looked at further.
class OpenFolder {
public:
    // Not open when the folder cannot be read (it lists nothing then).
    explicit OpenFolder(const QString &path);
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    const QString &path() const { return m_path; }
    // The path of a file in the folder.
    QString filePath(const QString &name) const { return m_path + u'/' + name; }
    // The names of the regular files (after following links) that start with `prefix`, in order.
    QStringList regularFilesStartingWith(const QString &prefix) const;
#ifndef Q_OS_WIN
    // The system's handle of the folder; -1 when it is not open.
    int handle() const { return m_fd; }
#endif

private:
    QString m_path;
#ifndef Q_OS_WIN
    int m_fd = -1;
#endif
};

}  // namespace norva
