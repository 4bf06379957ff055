#include "app/ProgramSetup.h"

#include "app/KoreanUi.h"
#include "widgets/ProgramIcon.h"
#include "widgets/ScreenFit.h"

#include <QApplication>

namespace norva {

void SetUpApplication(QApplication &app, QTranslator &translator)
{
    QApplication::setApplicationName(QStringLiteral("NorvaFileManager"));
    QApplication::setWindowIcon(programIcon());  // every window's frame, not Qt's own icon
    UseKoreanUi(app, translator);
    fitWindowsAsTheyOpen(app);
}

}  // namespace norva
