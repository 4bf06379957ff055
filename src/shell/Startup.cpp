/*
 * Takes the program from its launch to the moment the login window can be typed into. run()
 * refuses a web-engine-rejected user and a second instance, sets the working directory and
 * folders, reads an administration login from the command line, and connects to the central
 * database, informing the prompt and calling endProgram at each refusal. finish() then runs the
 * optional self-update, restores the saved ID and reads the notices into the StartupOutcome.
 * ParseStartCode and FixFolders are free functions that the unattended receive's login also calls.
 */
#include "shell/Startup.h"

#include "db/CentralConnection.h"
#include "platform/AppControl.h"
#include "platform/Prompt.h"
#include "platform/SafeMove.h"
#include "platform/SingleInstance.h"
#include "config/ConfigStore.h"
#include "config/SavedText.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"

#include <QDir>

#include <exception>

namespace norva {

std::optional<StartCodeLogin> ParseStartCode(const QString &commandLine, const QString &startCode)
{
    // With an empty start code the check never matches, so administration mode is off even for an
    // empty command line.
    if (startCode.isEmpty() || commandLine.left(startCode.size()) != startCode)
        return std::nullopt;
    // For example, start code "#9" with "#9user/pw" gives id "user" and password "pw". "#9user"
    // has only one part and is an ordinary launch, and in "#9a/b/c" the piece "c" is ignored.
    const QStringList parts = commandLine.mid(startCode.size()).split(u'/');
    if (parts.size() < 2)
        return std::nullopt;
    return StartCodeLogin{parts[0], parts[1]};
}

QString Startup::alreadyRunningMessage()
{
    return QStringLiteral("프로그램이 이미 실행 중입니다. 중복 실행할 수 없습니다.");
}

QString Startup::connectFailedMessage()
{
    return QStringLiteral("CMS 서버에 연결하지 못했습니다. 잠시후 다시 시도 하십시오.");
}

// A first start with the settings as shipped cannot reach any server: say which file to edit first.
QString Startup::connectFailedText() const
{
    // Counts as shipped only when the service file is flagged as unedited and Login.ini also names
    // no server address.
    const bool shipped = m.service.shippedUnedited &&
                         m.config.ReadLoginIni(QStringLiteral("SYSTEM"), QStringLiteral("DBCONNIP"), {}).isEmpty();
    if (!shipped)
        return connectFailedMessage();
    return QStringLiteral("서비스 설정 파일이 설치된 그대로입니다: %1\n"
                          "관리자가 이 파일에 CMS 서버의 주소와 계정을 적은 뒤 다시 실행해 주십시오.\n\n")
               .arg(m.service.filePath) +
           connectFailedMessage();
}

void ReadFolderSettings(ConfigStore &config, SessionState &session)
{
    const QString section = QStringLiteral("FILEFOLDER");
    session.BackupFolder = config.ReadLoginIni(section, QStringLiteral("FILEBACK"),
                                               config.SystemDriveRoot() + QStringLiteral("orusystem/fileback"));
    session.ExcelFolder = config.ReadLoginIni(section, QStringLiteral("EXCEL"),
                                              config.SystemDriveRoot() + QStringLiteral("orusystem/excel"));
    session.LedraFolder = config.ReadLoginIni(section, QStringLiteral("LEDRA"),
                                              config.SystemDriveRoot() + QStringLiteral("Program Files/Ledra"));
}

void FixFolders(ConfigStore &config, SessionState &session)
{
    ReadFolderSettings(config, session);
    // The folder that stands for the system drive is there as a drive is: an installed program makes its own
    // at the first start. Only the default backup tree is created here; a folder configured elsewhere is the
    // user's to provide. Failures report nothing, as every folder step of start-up.
    const QString drive = config.SystemDriveRoot();
    makeFolders(drive);
    // An exact string comparison with the default, so a configured path that names the same folder
    // in another spelling gets no folders made.
    if (session.BackupFolder == drive + QStringLiteral("orusystem/fileback")) {
        ConfigStore::EnsureFolder(drive + QStringLiteral("orusystem"));
        ConfigStore::EnsureFolder(drive + QStringLiteral("orusystem/fileback"));
    }
}

StartupOutcome Startup::run(QString commandLine)
{
    // Checked before the single-instance lock is taken.
    if (m.webEngineRefusesUser) {
        m.prompt.inform(QStringLiteral("관리자(root) 계정으로는 프로그램을 실행할 수 없습니다.\n"
                                       "일반 사용자 계정으로 로그인하여 다시 실행해 주십시오."));
        m.appControl.endProgram();
    }
    if (!m.instance.acquire()) {
        m.prompt.inform(alreadyRunningMessage());
        m.appControl.endProgram();
    }
    m.session.AppFolder = m.config.paths().appFolder;
    // Relative paths used later resolve against the program folder.
    QDir::setCurrent(m.session.AppFolder);
    m.config.RegisterOdbcDriver();
    FixFolders(m.config, m.session);

    const std::optional<StartCodeLogin> adminLogin = ParseStartCode(commandLine, m.service.startCode);
    // Decided before the connection, so DbConnect already sees the mode.
    m.session.AdminMode = adminLogin.has_value();

    if (!DbConnect(m.central, m.config, m.service, m.session)) {
        m.prompt.inform(connectFailedText());
        m.appControl.endProgram();
    }

    try {
        // An exception thrown during the update check, the ID read or the notice fetch ends the
        // program with its text.
        return finish(commandLine, adminLogin);
    } catch (const std::exception &failure) {
        m.prompt.inform(QString::fromUtf8(failure.what()));
        m.appControl.endProgram();
    }
}

StartupOutcome Startup::finish(QString &commandLine, const std::optional<StartCodeLogin> &adminLogin)
{
    // The update may rewrite the command line, but the administration login was parsed earlier and
    // does not change.
    if (m.runSelfUpdate)
        m.runSelfUpdate(commandLine);

    m.session.LoginId = DecodeSavedText(m.config.userSettings().value(
        QStringLiteral("norvafilemanager"), QStringLiteral("saveid"), QStringLiteral("id")));

    StartupOutcome outcome;
    outcome.notices = m.fetchNotices ? m.fetchNotices() : FetchNotices(m.service, m.prompt, m.appControl);
    outcome.idText = m.session.LoginId;
    // A prefilled ID is selected only when one was saved.
    outcome.selectIdText = !outcome.idText.isEmpty();
    if (adminLogin) {
        outcome.idText = adminLogin->id;
        outcome.passwordText = adminLogin->password;
        outcome.selectIdText = false;
        // The start code's ID and password replace the saved ID, and the login runs without the
        // user typing.
        outcome.loginNow = true;
    }
    return outcome;
}

}  // namespace norva
