#pragma once

#include "platform/Launcher.h"

#include <QList>

namespace norva::test {

// Stands in for the updater programs: records every start instead of running anything.
class StandInUpdater final : public Launcher {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };

    bool startProgram(const QString &program, const QStringList &arguments, const QString &) override
    {
        starts.append({program, arguments});
        return true;
    }
    bool openWithDefaultHandler(const QString &) override { return false; }

    QList<Start> starts;
};

}  // namespace norva::test
