#pragma once

#include "CliArguments.h"

#include "platform/AppControl.h"
#include "platform/Launcher.h"

#include <QThread>

#include <cstdlib>

namespace norvacms {

// The seams of a program without windows: no events to let run, and an end of the program that is the
// end of the process with the status of a failure.
class BatchAppControl final : public norva::AppControl {
public:
    void pumpEvents() override {}
    void pumpEventsHoldingInput() override {}
    void wait(int milliseconds) override { QThread::msleep(milliseconds); }

protected:
    void endProgramNow() override { std::exit(kProblems); }
};

// Nothing is started or opened on the user's desktop.
class NoLauncher final : public norva::Launcher {
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool openWithDefaultHandler(const QString &) override { return false; }
};

}  // namespace norvacms
