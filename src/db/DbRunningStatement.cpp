/*
 * Sends a statement without waiting for its reply, then collects the reply in finish() or, if
 * finish() never ran, in the destructor.
 */
#include "db/DbRunningStatement.h"

namespace norva {

DbRunningStatement::DbRunningStatement(Database &db, const QString &sql) : m_db(db)
{
    QString error;
    if (!m_db.run(sql, &error, Database::Reply::Later)) {
        m_running = false;
        m_db.failAndEnd(Database::queryFailureMessage() + error);
    }
}

DbRunningStatement::~DbRunningStatement()
{
    if (m_running)
        m_db.awaitReply(nullptr);
}

void DbRunningStatement::finish()
{
    // Cleared before waiting, so the destructor does not wait for the same reply a second time.
    m_running = false;
    QString error;
    if (!m_db.awaitReply(&error))
        m_db.failAndEnd(Database::queryFailureMessage() + error);
}

}  // namespace norva
