#include "RelayFixture.h"

#include "db/CentralConnection.h"
#include "config/ConfigStore.h"

namespace norva::test {

QString RelayFixture::createOrganisation()
{
    QStringList statements{QStringLiteral("drop database if exists kam_9240"),
                           QStringLiteral("create database kam_9240 character set euckr collate euckr_korean_ci")};
    for (const char *table : {"ea13", "ea21", "file_ea13", "file_ea21"})
        statements << QStringLiteral("create table kam_9240.%1 like kam_3.%1").arg(QLatin1String(table));
    const QString error = admin.exec(statements);
    return error.isEmpty() ? reset() : error;
}

QString RelayFixture::dropOrganisation()
{
    const QString error = reset();
    return error.isEmpty() ? admin.exec({QStringLiteral("drop database if exists kam_9240")}) : error;
}

QString RelayFixture::reset()
{
    QStringList statements;
    for (const char *table : {"ea13", "ea21", "file_ea13", "file_ea21"})
        statements << QStringLiteral("delete from kam_9240.%1").arg(QLatin1String(table));
    statements << QStringLiteral("delete from rlay.filedetail where u_inx in (select inx from rlay.filerun where "
                                 "id='hv924000') or u_detail like '_hv924000%'")
               << QStringLiteral("delete from rlay.filerun where id='hv924000'")
               << QStringLiteral("delete from orusystem.holiday where inday like '2029-%'");
    return admin.exec(statements);
}

bool RelayFixture::connect()
{
    prompt.clear();
    session = SessionState();
    session.OrgCode = orgCode();
    session.OrgDbIndex = QStringLiteral("9240");
    session.AddinPassword = QStringLiteral("pw92pw92");
    session.CompanyName = QStringLiteral("(주)시험상사");
    db = std::make_unique<Database>(prompt, appControl);
    ConfigStore config(env.paths(), session);
    return DbConnect(*db, config, env.service(), session);
}

void RelayFixture::setServerTime(const QString &time)
{
    db->DbExecute(QStringLiteral("set timestamp = unix_timestamp('") + time + QStringLiteral("')"));
}

}  // namespace norva::test
