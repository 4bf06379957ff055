#include "db/CentralConnection.h"

#include "db/Database.h"
#include "config/ConfigStore.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"

#include <QDateTime>

namespace norva {

DbEndpoint EndpointOf(const DbAccount &account, const QString &hostText)
{
    const HostAddress host = HostAddress::parse(hostText, kDefaultMySqlPort);
    DbEndpoint endpoint;
    endpoint.host = host.host;
    endpoint.port = host.port;
    endpoint.database = account.database;
    endpoint.user = account.user;
    endpoint.password = account.password;
    return endpoint;
}

bool DbConnect(Database &db, const ConfigStore &config, const ServiceSettings &service, SessionState &session)
{
    const QString hostText =
        config.ReadLoginIni(QStringLiteral("SYSTEM"), QStringLiteral("DBCONNIP"), service.centralDb.host);
    // The password stays out of the kept description of the connection.
    session.ConnectionString = QStringLiteral("Driver={MySQL Driver(Exp)};DATABASE=") + service.centralDb.database +
                               QStringLiteral(";SERVER=") + hostText + QStringLiteral(";UID=") +
                               service.centralDb.user + QStringLiteral(";OPTION=3");
    if (!db.open(EndpointOf(service.centralDb, hostText), kConnectTimeoutSeconds))
        return false;
    db.DbExecute(QStringLiteral("set CHARACTER set euckr;"));
    return true;
}

QString DbServerNow(Database &db, SessionState &session)
{
    const ResultSet result = db.DbQuery(QStringLiteral(" select NOW() "));
    const QDateTime now = QDateTime::fromString(result.field(0).text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    session.ServerDateTime = now.toString(QStringLiteral("yy-MM-dd HH:mm:ss"));
    return now.toString(QStringLiteral("yy-MM-dd"));
}

}  // namespace norva
