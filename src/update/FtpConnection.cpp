/*
 * Wraps an FTP session made by a separately loaded module. The constructor loads the module and
 * asks its exported factory for a session, and each call forwards to that session. Without a
 * session, every call answers false or nothing.
 */
#include "update/FtpConnection.h"

#include "platform/ProgramModule.h"
#include "update/FtpSession.h"

namespace norva {

FtpConnection::FtpConnection(const FtpAccount &account, TransferObserver &observer)
    : m_module(std::make_unique<ProgramModule>(QLatin1String(kFtpModuleFileName)))
{
    // A module or factory symbol that cannot be found leaves m_session null; the warning carries
    // the loader's reason.
    const auto factory = reinterpret_cast<FtpSessionFactory>(m_module->resolve(kFtpSessionFactoryName));
    if (factory)
        m_session.reset(factory(account, observer));
    else
        qWarning("FTP module: %s", qUtf8Printable(m_module->errorString()));
}

// Defined here, where FtpSession is a complete type; members are destroyed in reverse order, so
// the session goes before its module.
FtpConnection::~FtpConnection() = default;

std::future<std::unique_ptr<ProgramModule>> preloadFtpModule()
{
    return preloadProgramModule(QLatin1String(kFtpModuleFileName));
}

bool FtpConnection::open()
{
    return m_session && m_session->open();
}

std::optional<FtpFindData> FtpConnection::findFile(const QString &name)
{
    return m_session ? m_session->findFile(name) : std::nullopt;
}

bool FtpConnection::getFile(const QString &name, const QString &localPath, bool failIfExists)
{
    return m_session && m_session->getFile(name, localPath, failIfExists);
}

std::optional<QByteArray> FtpConnection::fetch(const QString &name, qsizetype maxBytes)
{
    return m_session ? m_session->fetch(name, maxBytes) : std::nullopt;
}

}  // namespace norva
