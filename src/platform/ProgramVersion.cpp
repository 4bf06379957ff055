#include "platform/ProgramVersion.h"

namespace norva {

QString versionText(const QString &program)
{
    // The release is the build's project version; only this file is built with it.
    return program + QStringLiteral(" (NorvaFileManager) ") + QStringLiteral(NORVA_VERSION) + u'\n';
}

}  // namespace norva
