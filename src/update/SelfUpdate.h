#pragma once

#include "update/DownloadStatus.h"
#include "update/FtpConnection.h"

#include <QString>

#include <memory>

namespace norva {

class AppControl;
class Clock;
class ConfigStore;
class DownloadView;
class Launcher;
struct ServiceSettings;
struct SessionState;

// The check at every start: compares the installed stamp with the update server's, downloads a changed
// program, verifies its signature and hands over to the updater, which replaces the program.
class SelfUpdate {
public:
    struct Seams {
        SessionState &session;
        ConfigStore &config;
        const ServiceSettings &service;
        DownloadView &view;
        AppControl &appControl;
        Launcher &launcher;
        const Clock &clock;
    };

    explicit SelfUpdate(Seams seams);
    ~SelfUpdate();

    // Returns when nothing was updated or anything failed; after a verified download it starts the
    // updater and ends the program.
    void RunSelfUpdate(QString &commandLine);
    // True when a new, verified program was downloaded to "norvafilemanager_ext.exe". Needs the open
    // connection of RunSelfUpdate.
    bool CheckForUpdate();
    bool DownloadFile(const QString &remoteName, const QString &localPath, const FtpFindData &found,
                      bool failIfExists);

    static QString checkingText();
    static QString changedText();

private:
    FtpAccount account() const;
    bool downloadNewProgram(const QString &serverStamp);
    bool verifyDownload(const QString &localPath, const QString &serverStamp);
    void closeHandles();
    [[noreturn]] void handOver(const QString &commandLine);

    Seams m;
    DownloadStatus m_status;
    QString m_installedStamp;
    std::unique_ptr<FtpConnection> m_connection;
};

}  // namespace norva
