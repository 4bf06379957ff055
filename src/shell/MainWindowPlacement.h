#pragma once

#include "platform/SafeWrite.h"

#include <QRect>

#include <optional>

namespace norva {

class UserSettings;

// The main window's state and normal-state geometry, kept in the per-user settings between runs (in
// twips, as the Windows program kept them).
struct MainWindowPlacement {
    enum State { Normal = 0, Minimised = 1, Maximised = 2 };
    int state = Normal;
    QRect normalGeometry;  // pixels
};

// A minimised window saves nothing.
// The first failed write, if any.
WriteResult SaveMainWindowPlacement(UserSettings &settings, const MainWindowPlacement &placement);
// Nothing when no complete placement was saved.
std::optional<MainWindowPlacement> LoadMainWindowPlacement(const UserSettings &settings);

}  // namespace norva
