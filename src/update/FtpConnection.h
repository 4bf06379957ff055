#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// libcurl's handle types, declared as its own headers declare them.
typedef void CURL;
typedef void CURLM;

namespace norva {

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

// One FTP connection (libcurl) in passive mode, with TLS when the server offers it. Every call blocks and
// reports its progress to the observer, and between two looks at the network that it waits; every failure
// is a plain false or nothing.
class FtpConnection {
public:
    FtpConnection(FtpAccount account, TransferObserver &observer);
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
    struct Sink;
    bool perform(const QString &name, Sink *sink);
    bool runTransfer();

    FtpAccount m_account;
    TransferObserver &m_observer;
    CURL *m_curl = nullptr;
    // Keeps the connection open between requests.
    CURLM *m_multi = nullptr;
};

}  // namespace norva
