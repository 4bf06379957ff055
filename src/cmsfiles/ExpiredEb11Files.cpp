#include "cmsfiles/ExpiredEb11Files.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/Eb11Workbook.h"
#include "platform/NumberedName.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norva {
namespace {

const QString kExpiredPrefix = QStringLiteral("ExpiredEB11");

// The names this program writes into the two folders: kept expired files, their notes and their workbooks.
bool isOwnOutput(const QString &targetName)
{
    return targetName.startsWith(kExpiredPrefix) || targetName.startsWith(ExpiredEb11Files::noteName(QString())) ||
           targetName.endsWith(QStringLiteral(".xls"));
}

}  // namespace

ExpiredEb11Files::ExpiredEb11Files(const CmsFolders &folders, Eb11Workbook &workbook, Prompt &prompt)
    : m_folders(folders), m_workbook(workbook), m_prompt(prompt)
{
}

QString ExpiredEb11Files::notePath(const QString &name) const
{
    return m_folders.expiredEb11Folder() + u'/' + noteName(name);
}

// "ExpiredEB11" and the month and day; an expired file of the same month and day from another year stays
// beside it, and the new one is numbered ".1", ".2", …
QString ExpiredEb11Files::keptName(const QString &name) const
{
    return freeName(m_folders.expiredEb11Folder(), kExpiredPrefix + name.right(4));
}

QString ExpiredEb11Files::failedMessage(const QString &name) const
{
    return u'[' + name + QStringLiteral("] Excel화일 생성이 중단 또는 실패했습니다. 다시 시도해주십시오.");
}

bool ExpiredEb11Files::startReceiving(const QString &name)
{
    if (!isCmsFileName(name, CmsFileType::EB11))
        return false;
    if (m_folders.makeBackupFolder(m_folders.expiredEb11Folder()).isEmpty())
        writeFileSafely(notePath(name), keptName(name).toUtf8());
    return true;
}

void ExpiredEb11Files::receiveFailed(const QString &name)
{
    if (isCmsFileName(name, CmsFileType::EB11))
        QFile::remove(notePath(name));
}

void ExpiredEb11Files::keepReceived(const QString &name)
{
    if (!isCmsFileName(name, CmsFileType::EB11)) {
        m_prompt.inform(failedMessage(name));
        return;
    }
    QFile note(notePath(name));
    const QString copyName = note.open(QIODevice::ReadOnly) ? QString::fromUtf8(note.readAll()) : QString();
    finish(name, copyName, true);
}

// The received file moves under its kept name (unless an earlier, cut-short run moved it already) and its
// workbook is made from there. When the workbook fails, the message says where the file is kept, so the
// user can try again with it.
void ExpiredEb11Files::finish(const QString &name, QString copyName, bool justReceived)
{
    const QString folder = m_folders.expiredEb11Folder();
    const QString received = m_folders.WorkingFolder(CmsFileType::EB11) + u'/' + name;
    const QString expectedPrefix = kExpiredPrefix + name.right(4);
    if (withoutNumber(copyName) != expectedPrefix || copyName.contains(u'/'))
        copyName = keptName(name);
    QString copy = folder + u'/' + copyName;
    if (isRegularFile(received)) {
        if (const QString same = keptCopyOf(received, expectedPrefix); !same.isEmpty()) {
            // Kept already: a run killed after its copy was whole, or one killed before KFTC marked the file
            // received, so that it came again.
            QFile::remove(received);
            copy = same;
        } else {
            if (QFileInfo::exists(copy) || QFileInfo(copy).isSymLink())
                copy = folder + u'/' + keptName(name);
            if (const QString error = m_folders.moveIntoBackup(received, copy); !error.isEmpty()) {
                m_prompt.inform(failedMessage(name) + QStringLiteral("\n받은 파일을 ") + QDir::toNativeSeparators(folder) +
                                QStringLiteral(" 폴더로 옮기지 못했습니다.\n") + error + QStringLiteral("\n받은 파일은 ") +
                                QDir::toNativeSeparators(received) + QStringLiteral(" 에 그대로 있습니다."));
                return;
            }
        }
    }
    if (!isRegularFile(copy)) {
        // Nothing came where the module puts files. Cut short before the module call, KFTC still offers it.
        QFile::remove(notePath(name));
        if (justReceived)
            m_prompt.inform(failedMessage(name));
        return;
    }
    if (!m_workbook.ExportEb11Workbook(copy, QFileInfo(copy).fileName())) {
        m_prompt.inform(failedMessage(name) + QStringLiteral("\n받은 파일은 ") + QDir::toNativeSeparators(copy) +
                        QStringLiteral(" 에 보관되어 있습니다."));
        return;
    }
    QFile::remove(notePath(name));
}

// The kept file ("ExpiredEB11MMDD" or one of its numbered neighbours) that holds the bytes of `received`.
QString ExpiredEb11Files::keptCopyOf(const QString &received, const QString &keptBase) const
{
    const QString folder = m_folders.expiredEb11Folder();
    for (int number = 0;; ++number) {
        const QString kept = folder + u'/' + numberedName(keptBase, number);
        if (!QFileInfo::exists(kept) && !QFileInfo(kept).isSymLink())
            return {};
        if (haveSameContent(kept, received))
            return kept;
    }
}

void ExpiredEb11Files::finishCutShort()
{
    const QString folder = m_folders.expiredEb11Folder();
    removeStaleTemporaryFiles(folder, isOwnOutput);
    removeStaleTemporaryFiles(m_workbook.workbookFolder(), isOwnOutput);
    const QString prefix = noteName(QString());
    const QStringList notes = QDir(folder).entryList({prefix + u'*'}, QDir::Files | QDir::Hidden);
    for (const QString &note : notes) {
        const QString name = note.mid(prefix.size());
        if (!isCmsFileName(name, CmsFileType::EB11))
            continue;
        QFile file(folder + u'/' + note);
        finish(name, file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString(), false);
    }
}

}  // namespace norva
