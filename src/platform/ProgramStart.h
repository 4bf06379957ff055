#pragma once

#include <QString>
#include <QStringList>

namespace norva {

// Starts a program that outlives this one. True only when it really runs: the system started it and gave
// it a process id (a missing or non-executable file is false). An empty working folder keeps the current one.
bool startProgramDetached(const QString &program, const QStringList &arguments, const QString &workingFolder);

}  // namespace norva
