#pragma once

#include "platform/AppControl.h"
#include "platform/Launcher.h"
#include "platform/Prompt.h"

#include <QCoreApplication>

#include <cstdlib>

namespace norva::bench {

// Answers every question with No and shows nothing.
class SilentPrompt final : public Prompt {
public:
    void inform(const QString &, const QString &) override {}
    bool ask(const QString &, const QString &) override { return false; }
};

// Lets events run as the program does; ending the program ends the benchmark.
class EventPump final : public AppControl {
public:
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void wait(int) override {}

protected:
    [[noreturn]] void endProgramNow() override { std::exit(1); }
};

class NoLauncher final : public Launcher {
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool openWithDefaultHandler(const QString &) override { return false; }
};

}  // namespace norva::bench
