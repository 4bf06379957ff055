#pragma once

#include "platform/Launcher.h"

namespace norva::test {

// A launcher that starts nothing and opens nothing, for tests where no program or file may be opened.
class NoLauncher final : public Launcher {
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool openWithDefaultHandler(const QString &) override { return false; }
};

}  // namespace norva::test
