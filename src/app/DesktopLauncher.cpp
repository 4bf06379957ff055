#include "app/DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace norva {

bool DesktopLauncher::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool DesktopLauncher::openWithDefaultHandler(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace norva
