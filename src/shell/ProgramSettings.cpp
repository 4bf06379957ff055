/*
 * Carries out the settings window's work: the guide text, where the folder browser starts, and the
 * Excel, backup and LEDRA folders and open option. A folder change goes through these steps in
 * order: the unchanged check where there is one, the Login.ini storability check, the Login.ini
 * write, the session field, then for backup and LEDRA an update of the account's row.
 * accountRowStatement picks that row's table and key from the session's account kind.
 */
#include "shell/ProgramSettings.h"

#include "cmsfiles/CmsFileType.h"
#include "db/Database.h"
#include "db/SqlText.h"
#include "platform/PlainName.h"
#include "platform/PlatformPaths.h"
#include "platform/Prompt.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace norva {
namespace {

const QString kFolderSection = QStringLiteral("FILEFOLDER");

}  // namespace

QString ProgramSettings::Guide()
{
    // Each block is a heading followed by its steps. The blocks are joined with CRLF and separated
    // by a blank line.
    const QList<QStringList> blocks = {
        {QStringLiteral("◈ 송신방법"), QStringLiteral(" 1. 윗 메뉴중 [파일송수신] 클릭"),
         QStringLiteral(" 2. 왼쪽 메뉴중 [송신업무] 클릭"), QStringLiteral(" 3. 윗쪽 목록중 송신할 파일 선택 후 [보내기] 클릭"),
         QStringLiteral(" 4. 아랫쪽 목록중 송신한 파일이 있는지 확인")},
        {QStringLiteral("◈ 수신방법"), QStringLiteral(" 1. 윗 메뉴중 [파일송수신] 클릭"),
         QStringLiteral(" 2. 왼쪽 메뉴중 [수신업무] 클릭(파일송수신 프로그램은 기본적으로 이화면을 보여주므로 클릭하지 "
                        "않으셔도됩니다.)"),
         QStringLiteral(" 3. 윗쪽 목록중 수신할 파일 선택 후 [파일 수신] 클릭"),
         QStringLiteral(" 4. 아랫쪽 목록중 수신한 파일이 있는지 확인")},
        {QStringLiteral("◈ 송신취소방법"), QStringLiteral(" 1. 윗 메뉴중 [파일송수신] 클릭"),
         QStringLiteral(" 2. 왼쪽 메뉴중 [송신업무] 클릭"),
         QStringLiteral(" 3. 아랫쪽 목록중 송신취소할 파일 선택 후 오른쪽 아래 [송신취소] 클릭"),
         QStringLiteral(" 4. 아랫쪽 목록중 송신취소한 파일의 상태값이 기관취소로 변경되어있는지 확인")},
    };
    const QString lineEnd = QStringLiteral("\r\n");
    QString guide;
    for (const QStringList &block : blocks)
        guide += block.join(lineEnd) + lineEnd + lineEnd;
    return guide + QStringLiteral("◈ 파일이 처리된 경우 자동으로 백업이 진행됩니다.") + lineEnd;
}

QString ProgramSettings::BrowserStartFolder(const QString &boxText, const QString &driveRoot)
{
    // A folder not made yet: the chooser would open somewhere unrelated, so it opens at the nearest folder above
    // it that exists.
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(boxText.trimmed()));
    if (boxText.trimmed().isEmpty())
        folder = driveRoot;
    // Climbs toward the root. For example, "C:/data/new/sub" where only C:/data exists goes to
    // C:/data/new, then C:/data. When path() stops changing (a root) or gives "." (a bare name),
    // it falls back to driveRoot, which is not checked for existence.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder || parent == u".") {
            folder = driveRoot;
            break;
        }
        folder = parent;
    }
    return withTrailingSlash(folder);
}

QString ProgramSettings::accountRowStatement(const QString &column, const QString &value) const
{
    QString table, key;
    qint32 index = 0;
    // index stays 0 and table empty if the kind matches none of the three cases.
    switch (m_session.accountKind()) {
    case AccountKind::Agency:
        table = QStringLiteral("company_agency"), key = QStringLiteral("aginx"), index = m_session.AgencyIndex;
        break;
    case AccountKind::Branch:
        table = QStringLiteral("company_branch"), key = QStringLiteral("brinx"), index = m_session.BranchIndex;
        break;
    case AccountKind::HeadOffice:
        table = QStringLiteral("admin_company"), key = QStringLiteral("inx"), index = m_session.HeadOfficeIndex;
        break;
    }
    // Only the value is escaped; the column and table come from fixed strings in this class, and
    // the index is a number.
    return QStringLiteral("update orusystem.") + table + QStringLiteral(" set ") + column + QStringLiteral("='") +
           sqlEscape(value) + QStringLiteral("' where ") + key + QStringLiteral("=") + QString::number(index);
}

QString ProgramSettings::unstorableFolderMessage(const QString &reason)
{
    return QStringLiteral("선택한 폴더는 설정 파일(Login.ini)에 그대로 저장할 수 없어 적용하지 않았습니다.\n\n") + reason +
           QStringLiteral("\n\n앞뒤에 공백이나 따옴표가 없고, 한글·영문·숫자로 된 %1자 이내 경로의 폴더를 선택하십시오.")
               .arg(ConfigStore::kMaxValueLength);
}

bool ProgramSettings::isStorable(const QString &folder)
{
    // loginIniRefusal gives a reason when the folder would not come back unchanged from Login.ini.
    if (const auto reason = ConfigStore::loginIniRefusal(folder)) {
        m_prompt.inform(unstorableFolderMessage(*reason));
        return false;
    }
    return true;
}

bool ProgramSettings::keepInLoginIni(const QString &key, const QString &folder)
{
    return ConfigStore::reportWrite(m_prompt, m_config.WriteLoginIni(kFolderSection, key, folder));
}

bool ProgramSettings::applyExcelFolder(const QString &text, const QString &shownBefore)
{
    // An unchanged box returns true with no write and no message.
    if (text == shownBefore)
        return true;
    // The storability check runs first, so a refused folder writes nothing.
    if (!isStorable(text) || !keepInLoginIni(QStringLiteral("EXCEL"), text))
        return false;
    m_session.ExcelFolder = text;
    return true;
}

bool ProgramSettings::applyBackupFolder(const QString &text, const QString &shownBefore)
{
    if (text == shownBefore)
        return true;
    if (!isStorable(text))
        return false;
    // The organisation's folder is named by its database index; one that is no plain name changes nothing.
    if (!isPlainName(m_session.OrgDbIndex)) {
        m_prompt.inform(notPlainNameMessage(QStringLiteral("기관 DB 번호"), m_session.OrgDbIndex));
        return false;
    }
    if (!keepInLoginIni(QStringLiteral("FILEBACK"), text))
        return false;
    m_session.BackupFolder = text;
    // The organisation's folder comes first: only the last level of a path is ever created.
    const QString orgFolder = m_session.BackupFolder + u'/' + m_session.OrgDbIndex;
    // The organisation folder is made before its type subfolders, because each EnsureFolder call
    // creates only the last level of its path.
    ConfigStore::EnsureFolder(orgFolder);
    for (const QString &type : CmsFolderTypes())
        ConfigStore::EnsureFolder(orgFolder + u'/' + type);
    // The account row is updated only after Login.ini and the session have taken the new folder.
    m_db.DbExecute(accountRowStatement(QStringLiteral("filebackdir"), m_session.BackupFolder));
    m_prompt.inform(appliedMessage());
    return true;
}

bool ProgramSettings::applyLedraFolder(const QString &text)
{
    // No unchanged check here, so choosing the same folder writes it again and shows the applied
    // message.
    if (!isStorable(text) || !keepInLoginIni(QStringLiteral("LEDRA"), text))
        return false;
    m_session.LedraFolder = text;
    m_db.DbExecute(accountRowStatement(QStringLiteral("ledradir"), m_session.LedraFolder));
    m_prompt.inform(appliedMessage());
    return true;
}

void ProgramSettings::applyLedraOpen(bool checked)
{
    // Stored as "1" or "0", both in the session and in the ledraopen column.
    m_session.LedraOpen = checked ? QStringLiteral("1") : QStringLiteral("0");
    m_db.DbExecute(accountRowStatement(QStringLiteral("ledraopen"), m_session.LedraOpen));
    m_prompt.inform(appliedMessage());
}

}  // namespace norva
