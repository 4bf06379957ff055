/*
 * Takes the server's named lock with get_lock when built and, only if it was granted, frees it
 * with release_lock when destroyed.
 */
#include "db/DbNamedLock.h"

#include "db/SqlText.h"

namespace norva {

DbNamedLock::DbNamedLock(Database &db, const QString &name, int timeoutSeconds)
    : m_db(db), m_quotedName(sqlQuoted(name))
{
    const ResultSet granted = m_db.DbQuery(QStringLiteral("select get_lock(") + m_quotedName + QStringLiteral(", ") +
                                           QString::number(timeoutSeconds) + u')');
    // Only 1 means granted; 0 after the time-out, or NULL (read as empty text), leaves held()
    // false.
    m_held = granted.field(0).text() == QStringLiteral("1");
}

DbNamedLock::~DbNamedLock()
{
    if (m_held)
        m_db.tryExecute(QStringLiteral("do release_lock(") + m_quotedName + u')');
}

}  // namespace norva
