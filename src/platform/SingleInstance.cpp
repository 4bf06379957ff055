#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace norva {
namespace {

// The locks this process holds, released by an exit handler: `std::exit` runs no destructor of a holder
// on the stack.
std::mutex &heldLocksMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<QLockFile *> &heldLocks()
{
    static std::vector<QLockFile *> locks;
    return locks;
}

void releaseHeldLocks()
{
    const std::lock_guard guard(heldLocksMutex());
    for (QLockFile *lock : heldLocks())
        lock->unlock();
    heldLocks().clear();
}

void hold(QLockFile *lock)
{
    heldLocksMutex();
    heldLocks();
    // Registered after the list exists, so it runs before the list is destroyed at exit.
    static const bool registered = std::atexit(releaseHeldLocks) == 0;
    Q_UNUSED(registered);
    const std::lock_guard guard(heldLocksMutex());
    heldLocks().push_back(lock);
}

void letGo(QLockFile *lock)
{
    const std::lock_guard guard(heldLocksMutex());
    std::erase(heldLocks(), lock);
}

// A folder only this user can enter: a lock elsewhere could be taken or removed by another user.
bool isOwnPrivateFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return false;
#else
    struct stat status {};
    return !folder.isEmpty() && ::stat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
#endif
}

}  // namespace

QString SingleInstance::lockFolder(const QString &userConfigDir)
{
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); isOwnPrivateFolder(runtime))
        return runtime;
#ifndef Q_OS_WIN
    // A timer or cron starts the receive without the session's environment; the session's folder is
    // still there while the user is logged in, and that is when the program can run beside it.
    if (const QString session = QStringLiteral("/run/user/") + QString::number(::geteuid()); isOwnPrivateFolder(session))
        return session;
#endif
    return userConfigDir;
}

SingleInstance::SingleInstance(const QString &userConfigDir)
{
    const QString settings = QDir(userConfigDir).absolutePath();
    const QString folder = lockFolder(userConfigDir);
    QDir().mkpath(folder);
    const QByteArray key = QCryptographicHash::hash(settings.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    m_lockPath = folder + QStringLiteral("/norvafilemanager-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance()
{
    if (m_lock)
        letGo(m_lock.get());
}

bool SingleInstance::acquire()
{
    if (m_lock)
        return true;
    auto lock = std::make_unique<QLockFile>(m_lockPath);
    // A lock left by a killed process is taken over: QLockFile checks whether its owner still runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    hold(m_lock.get());
    return true;
}

}  // namespace norva
