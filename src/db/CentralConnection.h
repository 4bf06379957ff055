#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace norva {

class ConfigStore;
class Database;
struct DbAccount;
struct DbEndpoint;
struct ServiceSettings;
struct SessionState;

// Opens the central connection: host from Login.ini (SYSTEM/DBCONNIP, may carry ":port"), else the
// service's default host; 3-second connect time-out; EUC-KR session. No message of its own on failure.
// Either setting may list several hosts (the nodes of a cluster), separated by commas: they are tried in
// that order, here and when the connection is opened again after it was lost.
bool DbConnect(Database &db, const ConfigStore &config, const ServiceSettings &service, SessionState &session);

// The server's current date as "yy-mm-dd"; also sets SessionState::ServerDateTime ("yy-mm-dd hh:nn:ss").
QString DbServerNow(Database &db, SessionState &session);

// The server's clock text read as the plain date and time it says, in no zone: local daylight-saving rules
// can neither drop nor shift an hour of it. Invalid when the text does not match the format.
QDateTime PlainDateTime(const QString &text, const QString &format);

// Where and as whom to connect for a service account; the host text may carry ":port".
DbEndpoint EndpointOf(const DbAccount &account, const QString &hostText);
// The same for a list of hosts separated by commas, semicolons or blanks, in their order.
std::vector<DbEndpoint> EndpointsOf(const DbAccount &account, const QString &hostsText);

inline constexpr int kConnectTimeoutSeconds = 3;
inline constexpr quint16 kDefaultMySqlPort = 3306;

}  // namespace norva
