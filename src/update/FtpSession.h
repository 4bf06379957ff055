#pragma once

#include "update/FtpConnection.h"

// The interface of the FTP module (src/ftp): libcurl and the libraries it brings in are mapped only while an
// FtpConnection lives, not from start-up to the end. The module makes one session per connection through one
// C function; FtpConnection loads the module and forwards every call.

namespace norva {

class FtpSession {
public:
    virtual ~FtpSession() = default;
    virtual bool open() = 0;
    virtual std::optional<FtpFindData> findFile(const QString &name) = 0;
    virtual bool getFile(const QString &name, const QString &localPath, bool failIfExists) = 0;
    virtual std::optional<QByteArray> fetch(const QString &name, qsizetype maxBytes) = 0;
};

}  // namespace norva

using FtpSessionFactory = norva::FtpSession *(*)(const norva::FtpAccount &account, norva::TransferObserver &observer);
inline constexpr const char *kFtpSessionFactoryName = "norvaCreateFtpSession";
inline constexpr const char *kFtpModuleFileName = "libnorva_ftp.so";
