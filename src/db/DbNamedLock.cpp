#include "db/DbNamedLock.h"

#include "db/SqlText.h"

namespace norva {

DbNamedLock::DbNamedLock(Database &db, const QString &name) : m_db(db), m_quotedName(sqlQuoted(name))
{
    const ResultSet granted =
        m_db.DbQuery(QStringLiteral("select get_lock(") + m_quotedName + QStringLiteral(", @@innodb_lock_wait_timeout)"));
    if (granted.field(0).text() != QStringLiteral("1"))
        m_db.failAndEnd(Database::queryFailureMessage());
}

DbNamedLock::~DbNamedLock()
{
    m_db.tryExecute(QStringLiteral("do release_lock(") + m_quotedName + u')');
}

}  // namespace norva
