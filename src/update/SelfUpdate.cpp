#include "update/SelfUpdate.h"

#include "platform/AppControl.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/Prompt.h"
#include "config/ConfigStore.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"
#include "platform/SafeWrite.h"
#include "update/DownloadView.h"
#include "update/ReleaseSignature.h"

#include <QDir>
#include <QFile>

namespace norva {
namespace {

const QString kSystem = QStringLiteral("SYSTEM");
const QString kVersionFile = QStringLiteral("norvafilemanager.ini");
const QString kProgramFile = QString::fromLatin1(kReleasedProgramName);
const QString kSignatureFile = kProgramFile + QStringLiteral(".sig");
const QString kDownloadedProgram = QStringLiteral("norvafilemanager_ext.exe");
// A detached Ed25519 signature is 64 bytes; anything much larger is not one.
constexpr qsizetype kMaxSignatureSize = 1024;
// The version file holds one short section; a larger one is not fetched at all.
constexpr qsizetype kMaxVersionFileSize = 4096;
// Where an installed program remembers the last release it told its user of.
const QString kSettingsApplication = QStringLiteral("norvafilemanager");
const QString kUpdateSection = QStringLiteral("update");
const QString kAnnouncedKey = QStringLiteral("announced");

// As the platform reads a port: text that is not a port number means the default FTP port.
quint16 portFrom(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? static_cast<quint16>(port) : 21;
}

QString updaterNotStartedText(const QString &updater, const QString &stamp)
{
    return QStringLiteral("새 버전의 프로그램(%1)을 받았지만 업데이트 프로그램을 실행하지 못했습니다.\n%2\n\n"
                          "지금은 설치된 버전으로 시작합니다. 프로그램 폴더에 업데이트 프로그램이 있는지 확인한 뒤 "
                          "프로그램을 다시 실행해 주십시오. 그래도 안 되면 고객센터(1599-0101)로 연락해 주십시오.")
        .arg(StampText(stamp), QDir::toNativeSeparators(updater));
}

QString packageReleaseText(const QString &stamp)
{
    return QStringLiteral("새 버전의 프로그램(%1)이 나왔습니다.\n"
                          "이 PC의 프로그램은 패키지로 설치되어 있어 스스로 업데이트하지 않습니다. 관리자에게 "
                          "패키지 관리자로 norvafilemanager 패키지를 업데이트해 달라고 요청해 주십시오.\n"
                          "문의: 고객센터(1599-0101)")
        .arg(StampText(stamp));
}

}  // namespace

SelfUpdate::SelfUpdate(Seams seams) : m(seams), m_status(seams.view, seams.appControl) {}

SelfUpdate::~SelfUpdate() = default;

QString SelfUpdate::checkingText()
{
    return QStringLiteral("업데이트 여부를 조회하고 있습니다.");
}

QString SelfUpdate::changedText()
{
    return QStringLiteral("프로그램이 변경 되었습니다. (MainProgram Download.)");
}

FtpAccount SelfUpdate::account() const
{
    const QString host = m.config.ReadLoginIni(kSystem, QStringLiteral("FTPCONNIP"), m.service.updateDefaultHost);
    const quint16 port = portFrom(m.config.ReadLoginIni(kSystem, QStringLiteral("FTPCONNPORT"), QStringLiteral("21")));
    const HostAddress address = HostAddress::parse(host, port);
    return {address.host, address.port, m.service.updateUser, m.service.updatePassword,
            m.service.updateRemoteFolder};
}

void SelfUpdate::RunSelfUpdate(QString &commandLine)
{
    m.session.AppFolder = withTrailingSlash(m.config.paths().appFolder);
    QDir::setCurrent(m.session.AppFolder);
    QFile::remove(m.session.AppFolder + kDownloadedProgram);

    m_installedStamp = m.config.ReadLoginIni(kSystem, QStringLiteral("MEUPDATE"), QStringLiteral("2004090601"));
    m.view.showInstalledStamp(InstalledStampText(m_installedStamp));
    m.view.setBusyPointer(true);

    m_connection = std::make_unique<FtpConnection>(account(), m_status);
    if (m_connection->open()) {
        m.view.showWindow();
        m.appControl.pumpEvents();
        if (CheckForUpdate()) {
            closeHandles();
            m.appControl.pumpEvents();
            handOver(commandLine);
        }
        m.view.hideWindow();
    }
    closeHandles();
    m.appControl.pumpEvents();
    m.view.setBusyPointer(false);
    // Told once the window and the hourglass are gone.
    if (!m_notice.isEmpty())
        m.prompt.inform(m_notice);
}

bool SelfUpdate::CheckForUpdate()
{
    m_status.show(checkingText());
    m.appControl.pumpEvents();
    const QString versionFile = m.session.AppFolder + kVersionFile;
    QFile::remove(versionFile);
    const std::optional<QByteArray> version = m_connection->fetch(kVersionFile, kMaxVersionFileSize);
    if (!version || !writeFileSafely(versionFile, *version))
        return false;

    const QString namedStamp = m.config.ReadAppIni(kSystem, QStringLiteral("LASTUPDATETIME"));
    const QString serverStamp =
        namedStamp.isEmpty() ? m.clock.now().toString(QStringLiteral("yyyyMMddHH")) : namedStamp;

    bool downloaded = false;
    // Any difference counts: a server may also go back to an earlier release. A stamp of another form
    // names no release.
    if (m_installedStamp == serverStamp) {
        m_status.show(checkingText());
    } else if (m.config.paths().installed) {
        // Only a release the server names is news; the local hour that stands in for a missing stamp is none.
        if (IsVersionStamp(namedStamp))
            announcePackageRelease(namedStamp);
    } else if (IsVersionStamp(serverStamp)) {
        m_status.show(changedText());
        downloaded = downloadNewProgram(serverStamp);
    }
    QFile::remove(versionFile);
    m.appControl.pumpEvents();
    return downloaded;
}

bool SelfUpdate::downloadNewProgram(const QString &serverStamp)
{
    FtpConnection search(account(), m_status);
    const std::optional<FtpFindData> found = search.findFile(kProgramFile);
    const QString target = m.session.AppFolder + kDownloadedProgram;
    if (!found || !DownloadFile(kProgramFile, target, *found, true))
        return false;
    // Only the stamp signed together with the program may later be recorded.
    if (verifyDownload(target, serverStamp)) {
        m_downloadedStamp = serverStamp;
        return true;
    }
    QFile::remove(target);
    return false;
}

// The package manager does not record the stamp of the release it installed, so the stamps stay different
// after the upgrade as well: each release is told of once.
void SelfUpdate::announcePackageRelease(const QString &serverStamp)
{
    UserSettings &settings = m.config.userSettings();
    if (settings.value(kSettingsApplication, kUpdateSection, kAnnouncedKey) == serverStamp)
        return;
    m_notice = packageReleaseText(serverStamp);
    // A failed write only brings the notice again at the next start.
    settings.save(kSettingsApplication, kUpdateSection, kAnnouncedKey, serverStamp);
}

bool SelfUpdate::DownloadFile(const QString &remoteName, const QString &localPath, const FtpFindData &found,
                              bool failIfExists)
{
    m.view.setBusyPointer(true);
    bool ok = false;
    if (m_connection) {
        m_status.show(QStringLiteral("파일 (") + remoteName + QStringLiteral(")을 다운로드 하는 중입니다.."));
        m_status.beginDownload(found.size);
        ok = m_connection->getFile(remoteName, localPath, failIfExists);
    }
    m_status.endDownload();
    m.view.setBusyPointer(false);
    return ok;
}

// A program fetched over the network runs only when the service company signed it together with the
// stamp the server gave.
bool SelfUpdate::verifyDownload(const QString &localPath, const QString &serverStamp)
{
    const std::optional<QByteArray> signature = m_connection->fetch(kSignatureFile, kMaxSignatureSize);
    return signature && VerifyRelease(localPath, serverStamp, *signature, m.service.updatePublicKey);
}

void SelfUpdate::closeHandles()
{
    m_connection.reset();
}

void SelfUpdate::handOver(const QString &commandLine)
{
    // The updater of an administration launch passes the command line on, so that the new program logs in
    // again by itself.
    const QString updater =
        m.session.AppFolder + (m.session.AdminMode ? QStringLiteral("adminchange.exe") : QStringLiteral("change.exe"));
    if (!m.launcher.startProgram(updater, m.session.AdminMode ? QStringList{commandLine} : QStringList{})) {
        // The installed stamp stays, so the next start fetches the release again.
        QFile::remove(m.session.AppFolder + kDownloadedProgram);
        m_notice = updaterNotStartedText(updater, m_downloadedStamp);
        return;
    }
    // The updater replaces the program in any case now; a stamp that cannot be recorded is said, as the
    // next start would fetch the release once more.
    ConfigStore::reportWrite(m.prompt, m.config.WriteLoginIni(kSystem, QStringLiteral("MEUPDATE"), m_downloadedStamp));
    m.appControl.endProgram();
}

}  // namespace norva
