#pragma once

#include "relay/RelayRow.h"

#include <optional>
#include <vector>

namespace norva {

class Database;
class Prompt;
struct SessionState;

// The files of the relay window: those that can still be handed to the relay today (all checked), and
// those that cannot: too late, or refused by the relay.
struct RelayLists {
    std::vector<RelayRow> sendable;
    std::vector<RelayRow> unsendable;
};

// Whether the organisation code is one the relay serves: 8 characters beginning with "hv".
bool isRelayOrgCode(const QString &orgCode);

QString relayOrgCodeMessage();
QString maintenanceHourMessage();

// Reads the server clock, then both lists; during the maintenance hour (18 o'clock) it shows the
// maintenance message and returns nothing, and the window keeps what it shows.
std::optional<RelayLists> RefreshRelayLists(Database &db, SessionState &session, Prompt &prompt);

}  // namespace norva
