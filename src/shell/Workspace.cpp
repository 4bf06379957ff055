#include "shell/Workspace.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/CmsFolders.h"
#include "db/CentralConnection.h"
#include "db/CodeTables.h"
#include "db/Database.h"
#include "platform/AppControl.h"
#include "platform/PlainName.h"
#include "platform/Prompt.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"

#include <QDir>

#include <optional>

namespace norva {
namespace {

const QString kStatusSection = QStringLiteral("PRGSTAT");
const QString kStatusKey = QStringLiteral("PROGRAMSTAT");
const QString kTest = QStringLiteral("테스트");
const QString kLive = QStringLiteral("실시");

// Settings that should hold numbers but may not: anything else counts as no number at all.
std::optional<qint64> asNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void removeFilesIn(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

}  // namespace

QString Workspace::BankCodeSetFor(const QString &runProgram)
{
    const auto number = asNumber(runProgram);
    return number && *number > 1 ? QStringLiteral("bank") + runProgram.trimmed() : QStringLiteral("bank");
}

QString Workspace::MainWindowTitle(const SessionState &session)
{
    const QString title = QStringLiteral(" NorvaFileManager VER.11060918 ");
    if (asNumber(session.CompanyStatus) == 0)
        return title + QStringLiteral("[") + session.CompanyName + QStringLiteral("]-테스트중");
    return title + QStringLiteral("[") + session.CompanyName + QStringLiteral(" / ") + session.LoginId +
           QStringLiteral("]");
}

QString Workspace::missingOrgDatabaseMessage()
{
    return QStringLiteral("데이타 데이스를 찾을수 없습니다. ORUKAM 1599-0101로 연락바랍니다.");
}

void Workspace::createHeadOfficeFolders()
{
    const QString backup = m_session.BackupFolder + u'/' + m_session.LoginId;
    ConfigStore::EnsureFolder(m_session.BackupFolder);
    ConfigStore::EnsureFolder(backup);
    for (const QString &type : CmsFolderTypes())
        ConfigStore::EnsureFolder(backup + u'/' + type);
    const QString drive = m_config.SystemDriveRoot();
    ConfigStore::EnsureFolder(drive + QStringLiteral("fenwacms"));
    ConfigStore::EnsureFolder(CmsFolders(drive, m_session).accountFolder());
    ConfigStore::EnsureFolder(drive + QStringLiteral("CMS"));
    // A head office without a KFTC code (the column's default is empty) has no module folder; its
    // transmission windows refuse it.
    if (!m_session.OrgCode.isEmpty())
        ConfigStore::EnsureFolder(drive + QStringLiteral("CMS/") + m_session.OrgCode);
}

// The values of the account's row that become folder names: the login ID for every account (working and
// backup folders), the organisation code for a head office (its folder for the KFTC module, made only when
// it has a code). Empty when these are plain names; otherwise the message that refuses them.
QString Workspace::pathPieceRefusal() const
{
    if (!isPlainName(m_session.LoginId))
        return notPlainNameMessage(QStringLiteral("로그인 ID"), m_session.LoginId);
    if (m_session.BranchIndex == 0 && !m_session.OrgCode.isEmpty() && !isPlainName(m_session.OrgCode))
        return notPlainNameMessage(QStringLiteral("기관코드"), m_session.OrgCode);
    return {};
}

void Workspace::SetupWorkspace(const WorkspaceWindows &windows)
{
    // Before any folder is made or emptied: a value that would lead outside the folders of this account
    // ends the program like a missing organisation database.
    if (const QString refusal = pathPieceRefusal(); !refusal.isEmpty()) {
        m_prompt.inform(refusal);
        m_appControl.endProgram();
    }
    prepareLocalState();
    m_session.BankCodeSet = BankCodeSetFor(m_session.RunProgram);

    windows.showSplash();
    m_appControl.pumpEvents();
    // Checked before the code tables, which read the organisation database: a missing one must get its
    // own message, not the general statement failure.
    if (!FindOrgDatabase()) {
        m_prompt.inform(missingOrgDatabaseMessage());
        m_appControl.endProgram();
    }
    LoadCodeCases(m_db, m_session);
    DbServerNow(m_db, m_session);
    m_appControl.pumpEvents();
    const QString title = MainWindowTitle(m_session);
    windows.closeSplash();
    windows.showMainWindow(title);
}

void Workspace::prepareLocalState()
{
    if (m_session.BranchIndex == 0) {
        createHeadOfficeFolders();
        ConfigStore::reportWrite(m_prompt, WriteLedraRegistry(m_config, m_session));
    }
    UpdateProgramStatus();
}

void Workspace::UpdateProgramStatus()
{
    if (m_session.CompanyStatus == QStringLiteral("0")) {
        keepProgramStatus(kTest);
    } else if (m_session.CompanyStatus == QStringLiteral("1")) {
        const bool wasTest = m_config.ReadLoginIni(kStatusSection, kStatusKey, kLive) == kTest;
        // The live state is recorded before the test files go: were it lost, the next start would take the
        // live files for test files and remove them.
        if (keepProgramStatus(kLive) && wasTest) {
            // The folder-only types (EB15, EB16) keep their files.
            const CmsFolders folders(m_config.SystemDriveRoot(), m_session);
            for (const CmsFileType type : kCmsFileTypes) {
                if (recordLength(type))
                    removeFilesIn(folders.WorkingFolder(type));
            }
        }
    }
}

bool Workspace::keepProgramStatus(const QString &status)
{
    return ConfigStore::reportWrite(m_prompt, m_config.WriteLoginIni(kStatusSection, kStatusKey, status));
}

bool Workspace::FindOrgDatabase()
{
    const QString wanted = QStringLiteral("kam_") + m_session.OrgDbIndex;
    ResultSet databases = m_db.DbQuery(QStringLiteral(" show databases "));
    for (; !databases.eof(); databases.moveNext()) {
        if (databases.field(0).text() == wanted)
            return true;
    }
    return false;
}

WriteResult WriteLedraRegistry(ConfigStore &config, const SessionState &session)
{
    const QString configKey = QStringLiteral("Software\\Ledra\\Ledra\\Config");
    const QString loginKey = QStringLiteral("Software\\Ledra\\Ledra\\Login");
    RegistryStore &registry = config.currentUserRegistry();
    const QString filePath = CmsFolders(config.SystemDriveRoot(), session).accountFolder();
    WriteResult written = registry.createKey(configKey);
    if (written)
        written = registry.setString(configKey, QStringLiteral("FilePath"), filePath);
    if (written)
        written = registry.createKey(loginKey);
    if (written)
        written = registry.setString(loginKey, QStringLiteral("ID"), session.OrgCode);
    return written;
}

}  // namespace norva
