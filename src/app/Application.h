#pragma once

#include "app/DesktopLauncher.h"
#include "app/QtAppControl.h"
#include "app/QtPrompt.h"
#include "db/Database.h"
#include "platform/PlatformPaths.h"
#include "platform/SingleInstance.h"
#include "platform/Clock.h"
#include "shell/ConfigStore.h"
#include "shell/ServiceSettings.h"
#include "shell/SessionState.h"

#include <memory>

namespace norva {

class frmlogin;

// Owns the one instance of everything process-wide and wires the windows to the logic.
class Application {
public:
    Application();
    ~Application();

    // Shows the login window and runs start-up in its load step.
    void start(const QString &commandLine);

private:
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
    std::unique_ptr<frmlogin> m_login;
};

}  // namespace norva
