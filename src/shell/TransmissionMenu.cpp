/*
 * Dispatches the main window's transmission menu on the account's session values. RunProgram "1"
 * first re-reads LEDRA_abled and the add-in password from the server, then opens the KFTC window,
 * starts Ledra.exe or starts Ledra_Client.exe. RunProgram "2" opens the relay window. Any other
 * RunProgram or LedraEnabled value does nothing, and a missing program only informs the prompt.
 */
#include "shell/TransmissionMenu.h"

#include "db/Database.h"
#include "platform/Launcher.h"
#include "platform/PlatformPaths.h"
#include "platform/Prompt.h"
#include "shell/AccountCheck.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"
#include "shell/Workspace.h"

#include <QFileInfo>

namespace norva {

void TransmissionMenu::expMnu2_Click()
{
    // Only this menu entry refuses branches; calling LaunchTransmission directly skips the check.
    if (m_session.BranchIndex != 0) {
        m_prompt.inform(QStringLiteral("지점/대리점인 경우 Ledra를 실행 할 수 없습니다."));
        return;
    }
    LaunchTransmission();
}

void TransmissionMenu::LaunchTransmission()
{
    if (m_session.RunProgram == QStringLiteral("1")) {
        // The server's current settings decide, not those read at login.
        refreshLedraSettings();
        if (m_session.LedraEnabled == QStringLiteral("1"))
            launchDirect();
        else if (m_session.LedraEnabled == QStringLiteral("0"))
            launchSibling(QStringLiteral("Ledra.exe"), QStringLiteral("LEDRA 프로그램을 찾을 수 없습니다."));
        else if (m_session.LedraEnabled == QStringLiteral("2"))
            launchSibling(QStringLiteral("Ledra_Client.exe"), QStringLiteral("LEDRA2 프로그램을 찾을 수 없습니다."));
    } else if (m_session.RunProgram == QStringLiteral("2")) {
        if (m_windows.openRelay)
            m_windows.openRelay();
    }
}

void TransmissionMenu::refreshLedraSettings()
{
    // The row is keyed by HeadOfficeIndex, and AddinPasswordColumn must yield a column read back
    // under the name addinpwd.
    const ResultSet row = m_db.DbQuery(
        QStringLiteral("select LEDRA_abled,") + AddinPasswordColumn() +
        QStringLiteral(" from orusystem.admin_company where inx='") +
        QString::number(m_session.HeadOfficeIndex) + QStringLiteral("'"));
    m_session.LedraEnabled = row.field(QStringLiteral("LEDRA_abled")).text();
    m_session.AddinPassword = row.field(QStringLiteral("addinpwd")).text();
}

void TransmissionMenu::launchDirect()
{
    // An empty configured path falls back to CMSVerManager.exe in the program folder.
    const QString versionManager = m_windows.kftcVersionManager.isEmpty()
                                       ? withTrailingSlash(m_session.AppFolder) + QStringLiteral("CMSVerManager.exe")
                                       : m_windows.kftcVersionManager;
    if (!QFileInfo(versionManager).isFile()) {
        m_prompt.inform(QStringLiteral("송수신모듈 버전관리 프로그램을 찾을 수 없습니다.\n\n"
                                       "송수신모듈 버전관리 프로그램을 다운로드해주시기 바랍니다.\n"
                                       "(다운로드방법 문의 : 오루 1599-0101)"));
        return;
    }
    // The version manager starts first, and the KFTC window opens only after a program was found.
    m_launcher.startProgram(versionManager, {}, m_session.AppFolder);
    if (m_windows.openKftc)
        m_windows.openKftc();
}

void TransmissionMenu::launchSibling(const QString &program, const QString &missingMessage)
{
    const QString path = withTrailingSlash(m_session.LedraFolder) + program;
    if (!QFileInfo(path).isFile()) {
        m_prompt.inform(missingMessage);
        return;
    }
    // The working folder and organisation code are written to the registry before the sibling
    // starts. A failed write is reported, but the launch still goes ahead.
    ConfigStore::reportWrite(m_prompt, WriteLedraRegistry(m_config, m_session));
    m_launcher.startProgram(path, {}, m_session.LedraFolder);
}

}  // namespace norva
