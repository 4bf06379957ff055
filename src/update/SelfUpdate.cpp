#include "update/SelfUpdate.h"

#include "platform/AppControl.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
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

// As the platform reads a port: text that is not a port number means the default FTP port.
quint16 portFrom(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? static_cast<quint16>(port) : 21;
}

}  // namespace

SelfUpdate::SelfUpdate(Seams seams) : m(seams), m_status(seams.view) {}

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

    QString serverStamp = m.config.ReadAppIni(kSystem, QStringLiteral("LASTUPDATETIME"));
    if (serverStamp.isEmpty())
        serverStamp = m.clock.now().toString(QStringLiteral("yyyyMMddHH"));

    bool downloaded = false;
    // Any difference counts: a server may also go back to an earlier release. A stamp of another form
    // names no release.
    if (m_installedStamp == serverStamp) {
        m_status.show(checkingText());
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
    // The stamp is recorded only as the signed partner of the program; a program whose stamp cannot be
    // recorded is not installed, or every start would fetch it again.
    if (verifyDownload(target, serverStamp) && m.config.WriteLoginIni(kSystem, QStringLiteral("MEUPDATE"), serverStamp))
        return true;
    QFile::remove(target);
    return false;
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
    if (m.session.AdminMode)
        m.launcher.startProgram(m.session.AppFolder + QStringLiteral("adminchange.exe"), {commandLine});
    else
        m.launcher.startProgram(m.session.AppFolder + QStringLiteral("change.exe"));
    m.appControl.endProgram();
}

}  // namespace norva
