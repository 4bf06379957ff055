#pragma once

#include "app/DesktopLauncher.h"
#include "app/QtAppControl.h"
#include "app/QtPrompt.h"
#include "db/Database.h"
#include "platform/PlatformPaths.h"
#include "platform/SingleInstance.h"
#include "platform/Clock.h"
#include "config/ConfigStore.h"
#include "shell/LoginAction.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"
#include "shell/TransmissionMenu.h"

#include <memory>

namespace norva {

class frmBoard;
class frmMain;
class frmSplash;
class frmlogin;

// Owns the one instance of everything process-wide and wires the windows to the logic.
class Application {
public:
    Application();
    ~Application();

    // Shows the login window and runs start-up in its load step.
    void start(const QString &commandLine);

private:
    void login();
    void loginWindowClosed();
    void showNewestNotice();
    frmBoard &noticeWindow();
    void showSplash();
    void closeSplash();
    void showMainWindow(const QString &title);

    PlatformPaths m_paths;
    SessionState m_session;
    ConfigStore m_config;
    ServiceSettings m_service;
    QtPrompt m_prompt;
    QtAppControl m_appControl;
    DesktopLauncher m_launcher;
    SystemClock m_clock;
    Database m_central;
    SingleInstance m_instance;
    LoginAction m_loginAction;
    // The windows of the transmission menu; one left unset opens nothing.
    TransmissionWindows m_transmissionWindows;
    std::unique_ptr<frmlogin> m_login;
    std::unique_ptr<frmBoard> m_board;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<frmMain> m_main;
};

}  // namespace norva
