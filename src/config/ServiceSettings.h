#pragma once

#include <QString>

namespace norva {

// A host with an optional ":port" behind it.
struct HostAddress {
    QString host;
    quint16 port = 0;

    static HostAddress parse(const QString &text, quint16 defaultPort);
};

struct DbAccount {
    QString host;      // may carry ":port"
    QString database;
    QString user;
    QString password;
};

// The service company's fixed settings: hosts, accounts and constants that a deployment may change.
// They live in "service.ini" beside the program, never in code.
struct ServiceSettings {
    DbAccount centralDb;        // host = the default when Login.ini names none
    DbAccount noticeBoard;
    QString noticeWebHost;      // base address of the notice pages
    QString updateDefaultHost;
    QString updateUser;
    QString updatePassword;
    QString updateRemoteFolder;
    QString updatePublicKey;
    QString startCode;
    QString relaySenderConstant;
    QString pricePageUrl;
    QString kftcModulePath;

    static ServiceSettings load(const QString &appFolder);
    static QString fileName() { return QStringLiteral("service.ini"); }
};

}  // namespace norva
