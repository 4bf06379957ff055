/*
 * Moves the EB11 working file for 00000206 into the expired EB11 folder as EB110206. The move
 * happens only if the working file is a regular file. The workbook is then exported from that
 * expired path. A failed move is reported, but the export is still attempted.
 */
#include "kftc/ExcelChangeTest.h"

#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/Eb11Workbook.h"
#include "platform/AppControl.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <QDir>

namespace norva {

void RunExcelChangeTest(const CmsFolders &folders, Eb11Workbook &workbook, Prompt &prompt, AppControl &appControl)
{
    const QString name = QStringLiteral("EB110206");
    const QString working = folders.workingFile(CmsFileType::EB11, QStringLiteral("00000206"));
    const QString folder = folders.expiredEb11Folder();
    const QString expired = folder + u'/' + name;
    if (isRegularFile(working)) {
        // The working file goes only once its copy is complete and only if it did not change meanwhile.
        const QString error = folders.moveIntoBackup(working, expired, [&appControl] { appControl.pumpEvents(); });
        if (!error.isEmpty())
            prompt.inform(name + QStringLiteral(" 파일을 ") + QDir::toNativeSeparators(folder) +
                          QStringLiteral(" 폴더로 옮기지 못했습니다.\n") + error);
    }
    // The export runs even when there was no working file or the move failed, so it reads whatever
    // already sits at the expired path.
    if (!workbook.ExportEb11Workbook(expired, name))
        prompt.inform(u'[' + name + QStringLiteral("] Excel화일 생성이 중단 또는 실패했습니다. 다시 시도해주십시오."));
}

}  // namespace norva
