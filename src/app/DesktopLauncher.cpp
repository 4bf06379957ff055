/*
 * Starts programs as detached processes and opens files with the desktop's default handler,
 * reporting success as a bool.
 */
#include "app/DesktopLauncher.h"

#include "platform/DefaultHandler.h"
#include "platform/ProgramStart.h"

#include <QDesktopServices>
#include <QUrl>

namespace norva {

bool DesktopLauncher::startProgram(const QString &program, const QStringList &arguments,
                                   const QString &workingFolder)
{
    return startProgramDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::openWithDefaultHandler(const QString &path)
{
    // Without a default handler for the path, it returns false and nothing is asked of the
    // desktop.
    return hasDefaultHandler(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace norva
