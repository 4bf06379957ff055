/*
 * Opens an administrator connection to the test server for arranging data around a test, and sets
 * the euckr character set once the connection opens. exec runs statements in order and stops at
 * the first failure. scalar and query return an empty value or result when the query fails.
 */
#include "support/AdminDatabase.h"

#include "support/TestEnvironment.h"

namespace norva::test {

AdminDatabase::AdminDatabase() : AdminDatabase(TestEnvironment::adminEndpoint()) {}

AdminDatabase::AdminDatabase(const DbEndpoint &endpoint) : m_db(m_prompt, m_appControl)
{
    if (m_db.open(endpoint, 3))
        m_db.tryExecute(QStringLiteral("set CHARACTER set euckr;"));
}

QString AdminDatabase::exec(const QStringList &statements)
{
    for (const QString &sql : statements) {
        QString error;
        // A failure never returns an empty string: when the driver gives no error text, "failed: "
        // and the statement are returned.
        if (!m_db.tryExecute(sql, &error))
            return error.isEmpty() ? QStringLiteral("failed: ") + sql : error;
    }
    return {};
}

DbValue AdminDatabase::scalar(const QString &sql)
{
    std::optional<ResultSet> result = m_db.tryQuery(sql);
    return result ? result->field(0) : DbValue();
}

ResultSet AdminDatabase::query(const QString &sql)
{
    return m_db.tryQuery(sql).value_or(ResultSet());
}

}  // namespace norva::test
