#pragma once

#include <QByteArray>
#include <QString>

#include <future>
#include <memory>
#include <optional>

namespace norva {

class FtpSession;
class ProgramModule;
class TransferObserver;

// Where and as whom to log in; folder is the remote directory every file name is relative to.
struct FtpAccount {
    QString host;
    quint16 port = 21;
    QString user;
    QString password;
    QString folder;
};

// What a search for a remote file tells about it.
struct FtpFindData {
    qint64 size = -1;  // -1 when the server does not say
};

// One FTP connection (libcurl, in the FTP module) in passive mode, with TLS when the server offers it. Every
// call blocks and reports its progress to the observer, and between two looks at the network that it waits;
// every failure is a plain false or nothing, a module that cannot be loaded among them.
class FtpConnection {
public:
    FtpConnection(const FtpAccount &account, TransferObserver &observer);
    ~FtpConnection();
    FtpConnection(const FtpConnection &) = delete;
    FtpConnection &operator=(const FtpConnection &) = delete;

    // Logs in and enters the account's folder.
    bool open();
    std::optional<FtpFindData> findFile(const QString &name);
    // A failed transfer leaves no local file behind.
    bool getFile(const QString &name, const QString &localPath, bool failIfExists);
    // A small file into memory; nothing when it is larger than maxBytes.
    std::optional<QByteArray> fetch(const QString &name, qsizetype maxBytes);

private:
    // Declared first: the session, code of the module, goes before the module.
    std::unique_ptr<ProgramModule> m_module;
    std::unique_ptr<FtpSession> m_session;
};

// Starts loading the FTP module on a thread of its own, for a connection soon to come (the update at start-up):
// its libraries take longer to load than anything else start-up does.
std::future<std::unique_ptr<ProgramModule>> preloadFtpModule();

}  // namespace norva
