#include "app/Application.h"

#include "shell/Startup.h"
#include "shell/frmlogin.h"
#include "update/SelfUpdate.h"
#include "update/frmDownSub.h"

namespace norva {

Application::Application()
    : m_paths(PlatformPaths::fromEnvironment()),
      m_config(m_paths, m_session),
      m_service(ServiceSettings::load(m_paths.appFolder)),
      m_central(m_prompt, m_appControl),
      m_instance(m_paths.userConfigDir)
{
    m_appControl.setBeforeExit([this] { m_central.close(); });
}

Application::~Application() = default;

void Application::start(const QString &commandLine)
{
    m_login = std::make_unique<frmlogin>();
    m_login->show();
    m_appControl.pumpEvents();

    frmDownSub downloadWindow;
    SelfUpdate selfUpdate({m_session, m_config, m_service, downloadWindow, m_appControl, m_launcher, m_clock});
    Startup startup({m_session, m_config, m_service, m_central, m_instance, m_prompt, m_appControl,
                     [&selfUpdate](QString &line) { selfUpdate.RunSelfUpdate(line); }, {}});
    const StartupOutcome outcome = startup.run(commandLine);
    m_login->showStartupOutcome(outcome);
    if (outcome.loginNow) {
        m_login->runLoginAction();
        m_appControl.pumpEvents();
    }
}

}  // namespace norva
