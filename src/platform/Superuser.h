#pragma once

namespace norva {

// True when the web engine would end the program at its first page: it refuses to run as the superuser
// with its sandbox on (QTWEBENGINE_DISABLE_SANDBOX=1 turns the sandbox off).
bool webEngineRefusesThisUser();

}  // namespace norva
