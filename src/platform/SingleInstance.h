#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace norva {

// One running copy of the program per user and settings folder (the program, and `norvacms receive`
// beside it): a lock file in the user's runtime folder ($XDG_RUNTIME_DIR, else /run/user/<uid> when it is
// the user's own), which the system empties at logout, named after the settings folder so that programs
// run with other settings (a demo, a test) keep apart. Without a runtime folder the lock lies in the
// settings folder itself. The lock is released on every way out: when its holder goes, and at the end of
// the process, also by `std::exit` (which skips the destructors of the objects on the stack).
class SingleInstance {
public:
    explicit SingleInstance(const QString &userConfigDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this process now holds the lock (or already did).
    bool acquire();
    QString lockPath() const { return m_lockPath; }

    // The folder the locks are kept in; `userConfigDir` when the user has no runtime folder.
    static QString lockFolder(const QString &userConfigDir);

private:
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace norva
