/*
 * Saves and restores the main window's state and normal-state geometry in the per-user settings,
 * under the program's settings title and section. The state goes in "MeMax", and the four geometry
 * values go under the keys in kGeometryKeys, in x, y, width, height order.
 */
#include "shell/MainWindowPlacement.h"

#include "platform/RegistryStore.h"
#include "shell/UserSettingsSection.h"
#include "widgets/Twips.h"

#include <array>

namespace norva {
namespace {

const std::array<QString, 4> kGeometryKeys = {QStringLiteral("MainLeft"), QStringLiteral("MainTop"),
                                              QStringLiteral("MainWidth"), QStringLiteral("MainHeight")};

}  // namespace

WriteResult SaveMainWindowPlacement(UserSettings &settings, const MainWindowPlacement &placement)
{
    // Returns before any write, so the placement saved earlier stays.
    if (placement.state == MainWindowPlacement::Minimised)
        return {};
    WriteResult written = settings.save(programSettingsTitle(), programSettingsSection(), QStringLiteral("MeMax"), QString::number(placement.state));
    const QRect &g = placement.normalGeometry;
    const std::array<int, 4> values = {g.x(), g.y(), g.width(), g.height()};
    // Stops at the first failed write. Later keys keep their old values, and written holds that
    // failure.
    for (std::size_t i = 0; i < values.size() && written; ++i)
        written = settings.save(programSettingsTitle(), programSettingsSection(), kGeometryKeys[i], QString::number(values[i] * kTwipsPerPixel));
    return written;
}

std::optional<MainWindowPlacement> LoadMainWindowPlacement(const UserSettings &settings)
{
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        // A missing or non-numeric key returns nothing, so a placement saved only in part is
        // ignored as a whole.
        values[i] = twips(settings.value(programSettingsTitle(), programSettingsSection(), kGeometryKeys[i]).toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    MainWindowPlacement placement;
    // Only a stored 2 loads as Maximised; a missing value or 1 loads as Normal, so the window
    // never restores minimised.
    placement.state = settings.value(programSettingsTitle(), programSettingsSection(), QStringLiteral("MeMax")).toInt() ==
                              MainWindowPlacement::Maximised
                          ? MainWindowPlacement::Maximised
                          : MainWindowPlacement::Normal;
    placement.normalGeometry = QRect(values[0], values[1], values[2], values[3]);
    return placement;
}

}  // namespace norva
