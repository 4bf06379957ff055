#pragma once

#include <QString>

#include <functional>

namespace norva {

class ConfigStore;
class Database;
class Launcher;
class Prompt;
struct SessionState;

// The windows the transmission menu opens modally. Each is optional: a missing one does nothing.
struct TransmissionWindows {
    std::function<void()> openKftc;   // frmFileSend_kftc, direct KFTC transmission
    std::function<void()> openRelay;  // frmFileSend, transmission through the relay
    // The KFTC module's version manager, started before the KFTC window (service.ini [Kftc] VersionManager);
    // empty: CMSVerManager.exe in the program folder.
    QString kftcVersionManager;
};

// The main window's "파일송수신" menu: the KFTC window (after the module's version manager), the sibling
// program or the relay window, chosen by the account.
class TransmissionMenu {
public:
    TransmissionMenu(SessionState &session, ConfigStore &config, Database &db, Prompt &prompt, Launcher &launcher,
                     TransmissionWindows windows)
        : m_session(session), m_config(config), m_db(db), m_prompt(prompt), m_launcher(launcher),
          m_windows(std::move(windows))
    {
    }

    void expMnu2_Click();
    void LaunchTransmission();

private:
    void refreshLedraSettings();
    void launchDirect();
    void launchSibling(const QString &program, const QString &missingMessage);

    SessionState &m_session;
    ConfigStore &m_config;
    Database &m_db;
    Prompt &m_prompt;
    Launcher &m_launcher;
    TransmissionWindows m_windows;
};

}  // namespace norva
