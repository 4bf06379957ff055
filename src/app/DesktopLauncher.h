/*
 * The desktop implementation of Launcher that Application passes to the windows and the update
 * step.
 */
#pragma once

#include "platform/Launcher.h"

namespace norva {

class DesktopLauncher final : public Launcher {
public:
    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder) override;
    bool openWithDefaultHandler(const QString &path) override;
};

}  // namespace norva
