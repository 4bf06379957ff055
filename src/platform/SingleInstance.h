#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace norva {

// One running copy of the program per user: a lock file in the user's own settings folder.
class SingleInstance {
public:
    explicit SingleInstance(const QString &userConfigDir);
    // True when this process now holds the lock (or already did).
    bool acquire();

private:
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace norva
