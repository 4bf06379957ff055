#include "app/DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace norva {

bool DesktopLauncher::startProgram(const QString &program, const QStringList &arguments,
                                   const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::openWithDefaultHandler(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace norva
