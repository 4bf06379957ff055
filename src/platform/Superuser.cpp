/*
 * Checks the effective user id and the sandbox switch the web engine reads.
 */
#include "platform/Superuser.h"

#include <QString>

#include <unistd.h>

namespace norva {

bool webEngineRefusesThisUser()
{
    return geteuid() == 0 && qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX") != QStringLiteral("1");
}

}  // namespace norva
