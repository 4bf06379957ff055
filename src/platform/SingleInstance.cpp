#include "platform/SingleInstance.h"

#include <QDir>

namespace norva {

SingleInstance::SingleInstance(const QString &userConfigDir)
    : m_lockPath(userConfigDir + QStringLiteral("/norvafilemanager.lock"))
{
    QDir().mkpath(userConfigDir);
}

bool SingleInstance::acquire()
{
    if (m_lock)
        return true;
    auto lock = std::make_unique<QLockFile>(m_lockPath);
    // A lock left by a crashed process is taken over: QLockFile checks whether its owner still runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

}  // namespace norva
