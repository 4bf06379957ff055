/*
 * Starts a detached process and counts it as started only when a positive process id comes back.
 */
#include "platform/ProgramStart.h"

#include <QProcess>

namespace norva {

bool startProgramDetached(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    qint64 pid = 0;
    return QProcess::startDetached(program, arguments, workingFolder, &pid) && pid > 0;
}

}  // namespace norva
