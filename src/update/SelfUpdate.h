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
class Prompt;
struct ServiceSettings;
struct SessionState;

// The check at every start: compares the installed stamp with the update server's, downloads a changed
// program, verifies its signature and hands over to the updater, which replaces the program. An installed
// package is replaced by the package manager: there the check only tells the user of a new release.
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
        Prompt &prompt;
    };

    explicit SelfUpdate(Seams seams);
    ~SelfUpdate();

    // Returns when nothing was updated or anything failed (an updater that does not start is told to the
    // user); after a verified download whose updater started it records the new stamp and ends the program.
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
    void announcePackageRelease(const QString &serverStamp);
    void closeHandles();
    // Ends the program once the updater runs; returns when it could not be started.
    void handOver(const QString &commandLine);

    Seams m;
    DownloadStatus m_status;
    QString m_installedStamp;
    // The stamp signed with the downloaded program; recorded only once its updater runs.
    QString m_downloadedStamp;
    // What the user is told when the check is over (an updater that did not start, a package's new release).
    QString m_notice;
    std::unique_ptr<FtpConnection> m_connection;
};

}  // namespace norva
