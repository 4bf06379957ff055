#include "kftc/ExcelChangeTest.h"

#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/Eb11Workbook.h"
#include "platform/SafeWrite.h"
#include "platform/AppControl.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>

namespace norva {

void RunExcelChangeTest(const CmsFolders &folders, Eb11Workbook &workbook, Prompt &prompt, AppControl &appControl)
{
    const QString name = QStringLiteral("EB110206");
    const QString working = folders.workingFile(CmsFileType::EB11, QStringLiteral("00000206"));
    const QString expired = folders.expiredEb11Folder() + u'/' + name;
    if (QFile::exists(working)) {
        // The working file goes only once its copy is complete.
        if (QDir().mkpath(folders.expiredEb11Folder()) && copyFileSafely(working, expired)) {
            appControl.pumpEvents();
            QFile::remove(working);
        }
    }
    if (!workbook.ExportEb11Workbook(expired, name))
        prompt.inform(u'[' + name + QStringLiteral("] Excel화일 생성이 중단 또는 실패했습니다. 다시 시도해주십시오."));
}

}  // namespace norva
