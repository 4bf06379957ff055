#pragma once

#include <QString>

namespace norva {

// The program's own section of the user's settings: the main window's place and the last notice read.
inline QString programSettingsTitle()
{
    return QStringLiteral("NorvaFileManager");
}

inline QString programSettingsSection()
{
    return QStringLiteral("Settings");
}

}  // namespace norva
