#pragma once

#include "platform/Launcher.h"
#include "platform/ProgramStart.h"

#include <QList>

#include <functional>

namespace norva::test {

// Stands in for the updater programs: records every start. Unless `startForReal` is set, every start
// succeeds and runs nothing; with it the program is started through the platform, as the program does.
class StandInUpdater final : public Launcher {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };

    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder) override
    {
        starts.append({program, arguments});
        if (whenStarting)
            whenStarting();
        return !startForReal || startProgramDetached(program, arguments, workingFolder);
    }
    bool openWithDefaultHandler(const QString &) override { return false; }

    QList<Start> starts;
    bool startForReal = false;
    // Runs at each start, just before the program starts (a test looks at the disk then).
    std::function<void()> whenStarting;
};

}  // namespace norva::test
