#include "db/CentralConnection.h"

#include "db/Database.h"
#include "config/ConfigStore.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"

namespace norva {
namespace {

// The hosts of a list, apart at commas, semicolons and blanks (ASCII white space). Split by hand: a regular
// expression here would be the only one of start-up, and would map the expression library for it.
QStringList hostsOf(const QString &hostsText)
{
    QStringList hosts;
    QString host;
    for (const QChar c : hostsText) {
        if (c == u',' || c == u';' || (c.unicode() < 0x80 && c.isSpace())) {
            if (!host.isEmpty())
                hosts << host;
            host.clear();
        } else {
            host += c;
        }
    }
    if (!host.isEmpty())
        hosts << host;
    return hosts;
}

}  // namespace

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

std::vector<DbEndpoint> EndpointsOf(const DbAccount &account, const QString &hostsText)
{
    std::vector<DbEndpoint> endpoints;
    for (const QString &host : hostsOf(hostsText))
        endpoints.push_back(EndpointOf(account, host));
    if (endpoints.empty())
        endpoints.push_back(EndpointOf(account, hostsText));
    return endpoints;
}

bool DbConnect(Database &db, const ConfigStore &config, const ServiceSettings &service, SessionState &session)
{
    const QString hostText =
        config.ReadLoginIni(QStringLiteral("SYSTEM"), QStringLiteral("DBCONNIP"), service.centralDb.host);
    // The password stays out of the kept description of the connection.
    session.ConnectionString = QStringLiteral("Driver={MySQL Driver(Exp)};DATABASE=") + service.centralDb.database +
                               QStringLiteral(";SERVER=") + hostText + QStringLiteral(";UID=") +
                               service.centralDb.user + QStringLiteral(";OPTION=3");
    if (!db.open(EndpointsOf(service.centralDb, hostText), kConnectTimeoutSeconds))
        return false;
    const QString characterSet = QStringLiteral("set CHARACTER set euckr;");
    db.DbExecute(characterSet);
    db.setSessionSetup({characterSet});
    return true;
}

QDateTime PlainDateTime(const QString &text, const QString &format)
{
    // Date and time are parsed apart and joined in UTC, which has no gaps: a local-time parse would make
    // 02:30 on the night the clocks go forward invalid.
    const qsizetype textBlank = text.indexOf(u' ');
    const qsizetype formatBlank = format.indexOf(u' ');
    if (textBlank < 0 || formatBlank < 0)
        return {};
    const QDate date = QDate::fromString(text.left(textBlank), format.left(formatBlank));
    const QTime time = QTime::fromString(text.mid(textBlank + 1), format.mid(formatBlank + 1));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QString DbServerNow(Database &db, SessionState &session)
{
    const ResultSet result = db.DbQuery(QStringLiteral(" select NOW() "));
    const QDateTime now = PlainDateTime(result.field(0).text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    session.ServerDateTime = now.toString(QStringLiteral("yy-MM-dd HH:mm:ss"));
    return now.toString(QStringLiteral("yy-MM-dd"));
}

}  // namespace norva
