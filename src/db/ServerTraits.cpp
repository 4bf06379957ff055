/*
 * Reads from the server whether it logs statements, its lock-wait length and its cluster settings;
 * CausalRead and LockWait change session variables for one scope and put back the values read
 * here. Both keep a reference to the traits, so the traits must outlive them.
 */
#include "db/ServerTraits.h"

#include "db/Database.h"

namespace norva {

namespace {

constexpr int kReadsWait = 1;  // the wsrep_sync_wait bit for reads

}  // namespace

ServerTraits ServerTraits::of(Database &db)
{
    ServerTraits traits;
    const ResultSet server = db.DbQuery(QStringLiteral("select @@global.log_bin and @@session.sql_log_bin and "
                                                       "@@session.binlog_format='STATEMENT', "
                                                       "@@session.innodb_lock_wait_timeout"));
    // The and-chain yields 1 only when the binary log is on globally and for this session, in
    // statement format.
    traits.statementLog = server.field(0).text() == QStringLiteral("1");
    traits.lockWaitSeconds = static_cast<int>(server.field(1).toInt64());
    // A server built without cluster support does not know the variables: it is no cluster node.
    if (const std::optional<ResultSet> cluster =
            db.tryQuery(QStringLiteral("select @@wsrep_on, @@session.wsrep_sync_wait"))) {
        traits.cluster = cluster->field(0).text() == QStringLiteral("1");
        traits.syncWait = static_cast<int>(cluster->field(1).toInt64());
    }
    return traits;
}

CausalRead::CausalRead(Database &db, const ServerTraits &traits) : m_db(db), m_traits(traits)
{
    // Nothing to do off a cluster or when reads already wait: syncWait 2 becomes 3, while 1 or 3
    // is left alone.
    if (!traits.cluster || (traits.syncWait & kReadsWait) != 0)
        return;
    m_db.DbExecute(QStringLiteral("set session wsrep_sync_wait=") + QString::number(traits.syncWait | kReadsWait));
    m_changed = true;
}

CausalRead::~CausalRead()
{
    if (m_changed)
        m_db.tryExecute(QStringLiteral("set session wsrep_sync_wait=") + QString::number(m_traits.syncWait));
}

LockWait::LockWait(Database &db, const ServerTraits &traits, int seconds) : m_db(db), m_traits(traits)
{
    m_db.DbExecute(QStringLiteral("set session innodb_lock_wait_timeout=") + QString::number(seconds));
}

LockWait::~LockWait()
{
    // Puts back the length read by of(); tryExecute, so a failure here only reports.
    m_db.tryExecute(QStringLiteral("set session innodb_lock_wait_timeout=") +
                    QString::number(m_traits.lockWaitSeconds));
}

}  // namespace norva
