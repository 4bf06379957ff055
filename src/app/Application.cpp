/*
 * Wires the windows to the logic that Application owns. start builds the login window and runs
 * start-up, with the self-update as its update step. It then shows the outcome, and it presses
 * login itself when start-up asks for that. login runs the account check and, on success, sets up
 * the workspace through the splash and main-window callbacks. Only then does it close the login
 * window. loginWindowClosed ends the program when the session is not logged in; otherwise it saves
 * the login and offers the newest notice.
 */
#include "app/Application.h"

#include "kftc/frmFileSend_kftc.h"
#include "platform/ProgramModule.h"
#include "platform/Superuser.h"
#include "relay/frmFileSend.h"
#include "shell/NoticeBoard.h"
#include "shell/Startup.h"
#include "shell/Workspace.h"
#include "shell/frmBoard.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/frmlogin.h"
#include "update/SelfUpdate.h"
#include "update/frmDownSub.h"
#include "widgets/ScreenFit.h"

#include <QLineEdit>

namespace norva {
namespace {

// Moves the window so its frame's centre meets the centre of the usable screen area; for example
// an area centre of (960,540), a frame centre of (500,400) and a position of (100,80) give a move
// to (560,220).
void centreOnScreen(QWidget &window)
{
    const QRect area = availableArea(window);
    window.move(area.center() - window.frameGeometry().center() + window.pos());
}

}  // namespace

// Members are built in their declaration order in Application.h, so m_config, m_central and
// m_loginAction can take the paths, session, prompt and app control declared before them;
// reordering those fields would hand them unbuilt objects.
Application::Application()
    : m_paths(PlatformPaths::fromEnvironment()),
      m_config(m_paths, m_session),
      m_service(ServiceSettings::load(m_paths.defaultsFolder)),
      m_central(m_prompt, m_appControl),
      m_instance(m_paths.userConfigDir),
      m_loginAction(m_central, m_session, m_prompt, m_config.userSettings())
{
    // Whatever path ends the program through m_appControl closes the central connection first.
    m_appControl.setBeforeExit([this] { m_central.close(); });
    m_transmissionWindows.openKftc = [this] {
        // m_main stays null until showMainWindow runs, so before then the window opens with no
        // parent.
        openKftcWindow({m_session, m_central, m_prompt, m_appControl, m_clock, m_launcher, m_paths.dataRoot,
                        m_service.kftcModulePath, m_service.pricePageUrl},
                       m_main.get());
    };
    m_transmissionWindows.kftcVersionManager = m_service.kftcVersionManager;
    m_transmissionWindows.openRelay = [this] {
        openRelayWindow(m_main.get(), m_central, m_prompt, m_session, m_service.relaySenderConstant);
    };
}

Application::~Application() = default;

void Application::start(const QString &commandLine)
{
    // Loaded beside the login window's making and the database's connecting; let go once the update is through.
    std::future<std::unique_ptr<ProgramModule>> ftpModule = preloadFtpModule();
    m_login = std::make_unique<frmlogin>();
    m_login->setLoginAction([this] { login(); });
    m_login->setCloseHandler([this] { loginWindowClosed(); });
    m_login->setNoticeOpener([this](const QString &subject, const QString &number) {
        frmBoard &board = noticeWindow();
        board.setNotice(subject, NoticePageUrl(m_service.noticeWebHost, number), number.toInt());
        board.move(0, 0);
        board.show();
    });
    frmDownSub downloadWindow;
    SelfUpdate selfUpdate(
        {m_session, m_config, m_service, downloadWindow, m_appControl, m_launcher, m_clock, m_prompt});
    Startup startup({m_session, m_config, m_service, m_central, m_instance, m_prompt, m_appControl,
                     [&selfUpdate](QString &line) { selfUpdate.RunSelfUpdate(line); }, {},
                     webEngineRefusesThisUser()});
    // The login window appears once start-up is through, as a window does after its load step: a refused
    // second copy or an unreachable server never shows an empty login window.
    const StartupOutcome outcome = startup.run(commandLine);
    // Releases the preloaded module once start-up, and with it the update, is through.
    ftpModule = {};
    m_login->showStartupOutcome(outcome);
    m_login->show();
    // Start-up may ask for an immediate login; events are pumped afterwards so the result shows
    // before the event loop starts.
    if (outcome.loginNow) {
        m_login->runLoginAction();
        m_appControl.pumpEvents();
    }
}

void Application::login()
{
    // Runs the check with the text of the two boxes and the newest notice the login window holds.
    const LoginOutcome outcome =
        m_loginAction.run(m_login->Text1->text(), m_login->Text2->text(), m_login->newestNotice());
    if (!outcome.loggedIn) {
        // On failure the login window stays open and the box the outcome names takes the focus.
        m_login->focusBox(outcome.focus);
        return;
    }
    if (m_board)
        m_board->close();
    // The workspace is set up with the splash shown and closed around it; the main window appears
    // only through the third callback.
    Workspace(m_session, m_config, m_central, m_prompt, m_appControl)
        .SetupWorkspace({[this] { showSplash(); }, [this] { closeSplash(); },
                         [this](const QString &title) { showMainWindow(title); }});
    // Closed only after the workspace is set up.
    m_login->close();
}

void Application::loginWindowClosed()
{
    if (!m_session.LoggedIn)
        m_appControl.endProgram();
    // Reached only for a logged-in session, so the saved login belongs to a successful check.
    m_loginAction.saveLogin();
    showNewestNotice();
}

void Application::showNewestNotice()
{
    const std::optional<NoticeRow> newest = m_login->newestNotice();
    // With no notice in the list, an empty uid is passed.
    const std::optional<NoticeToShow> popup =
        NewestNoticePopup(newest ? newest->uid : QString(), m_session.NoticeKey, m_config.userSettings());
    if (!popup)
        return;
    frmBoard &board = noticeWindow();
    board.setNotice(popup->subject, NoticePageUrl(m_service.noticeWebHost, popup->number), popup->number.toInt());
    centreOnScreen(board);
    // Modal, so it waits for the user before the call returns.
    board.exec();
}

// A notice window that was closed comes back fresh, its box unticked.
frmBoard &Application::noticeWindow()
{
    // A visible notice window is reused, while a missing or hidden one is rebuilt, which drops its
    // earlier state.
    if (!m_board || !m_board->isVisible())
        m_board = std::make_unique<frmBoard>(m_config.userSettings(), m_prompt);
    return *m_board;
}

void Application::showSplash()
{
    m_splash = std::make_unique<frmSplash>();
    centreOnScreen(*m_splash);
    m_splash->show();
}

void Application::closeSplash()
{
    // Expects showSplash to have run first, since m_splash is dereferenced without a check.
    m_splash->close();
    m_splash.reset();
}

void Application::showMainWindow(const QString &title)
{
    m_main = std::make_unique<frmMain>(frmMain::Seams{m_session, m_config, m_central, m_prompt, m_appControl,
                                                      m_launcher, m_transmissionWindows, QtFolderBrowser()});
    m_main->setWindowTitle(title);
    // The saved placement is applied before the window shows, and load runs only once it is
    // visible.
    m_main->restorePlacement();
    m_main->show();
    m_main->load();
}

}  // namespace norva
