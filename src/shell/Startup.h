#pragma once

#include "shell/NoticeList.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace norva {

class AppControl;
class ConfigStore;
class Database;
class Prompt;
class SingleInstance;
struct ServiceSettings;
struct SessionState;

// The ID and password given behind the start code of the service company's administration tool.
struct StartCodeLogin {
    QString id;
    QString password;
};

// The command-line text must begin with the start code, followed by "ID/password"; anything else (the
// code further on, fewer digits, nothing or no "/" behind it) is an ordinary launch.
std::optional<StartCodeLogin> ParseStartCode(const QString &commandLine, const QString &startCode);

// The folders of this PC from Login.ini (backup, Excel, sibling program), defaults under the drive root.
void ReadFolderSettings(ConfigStore &config, SessionState &session);
// The same; the drive root is made when missing, and the default backup tree's top folders when that is the
// one in use.
void FixFolders(ConfigStore &config, SessionState &session);

// What the login window shows once start-up is done.
struct StartupOutcome {
    std::vector<NoticeRow> notices;
    QString idText;            // for Text1
    QString passwordText;      // for Text2
    bool selectIdText = false; // a prefilled ID is selected so that typing replaces it
    bool loginNow = false;     // administration mode: run the login action at once
};

// Everything between the launch and the moment the user can type into the login window.
class Startup {
public:
    struct Seams {
        SessionState &session;
        ConfigStore &config;
        const ServiceSettings &service;
        Database &central;
        SingleInstance &instance;
        Prompt &prompt;
        AppControl &appControl;
        // The self-update check; it may end the program.
        std::function<void(QString &commandLine)> runSelfUpdate;
        // Reads the notices for the list; the default reads them from the notice board.
        std::function<std::vector<NoticeRow>()> fetchNotices;
        // The web engine would end the program at its first page (webEngineRefusesThisUser).
        bool webEngineRefusesUser = false;
    };

    explicit Startup(Seams seams) : m(std::move(seams)) {}

    StartupOutcome run(QString commandLine);

    static QString alreadyRunningMessage();
    static QString connectFailedMessage();

private:
    QString connectFailedText() const;
    StartupOutcome finish(QString &commandLine, const std::optional<StartCodeLogin> &adminLogin);

    Seams m;
};

}  // namespace norva
