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
// They live in "service.ini" beside the program (an installed program: in /etc/norvafilemanager), never in code.
// The program only reads it; an administrator edits it.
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
    // The KFTC module's version manager; empty: CMSVerManager.exe in the program folder.
    QString kftcVersionManager;

    QString filePath;           // the service.ini these came from
    bool shippedUnedited = false;  // that file is byte for byte the one the program ships

    // service.ini in `folder` (the program folder, or the package's settings folder); when there is none,
    // the one in /etc/norvafilemanager if that exists.
    static ServiceSettings load(const QString &folder);
    static QString path(const QString &folder, const QString &systemFolder);
    static QString fileName() { return QStringLiteral("service.ini"); }
};

}  // namespace norva
