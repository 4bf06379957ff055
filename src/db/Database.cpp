/*
 * Wraps a MariaDB/MySQL client connection. It tries a list of endpoints in order and keeps the
 * first one that connects, refuses to run, and is willing to run statements, and converts all text
 * to and from CP949. open() remembers the endpoints and the time-out, so reconnect() can try them
 * again and replay the statements given to setSessionSetup. tryQuery/tryExecute report failures to
 * the caller. DbQuery/DbExecute hand failures to failStatement, which throws DbDeadlock or
 * DbConnectionLost when those are enabled, and otherwise shows the message and ends the program.
 */
#include "db/Database.h"

#include "db/DbDeadlock.h"

#include "platform/AppControl.h"
#include "platform/Prompt.h"
#include "platform/TextCodec.h"

#include <mysql.h>
#include <errmsg.h>
#include <mysqld_error.h>

#include <cstring>

namespace norva {
namespace {

// sqlEscape protects quotes with a backslash, which holds only while the session treats a backslash as an
// escape. A server whose sql_mode includes NO_BACKSLASH_ESCAPES would let a value end its literal, so every
// session takes that one mode out of its own sql_mode at connect; everything else of the server's mode stays.
const char kBackslashEscapes[] =
    "set session sql_mode = trim(both ',' from "
    "replace(concat(',', @@session.sql_mode, ','), ',NO_BACKSLASH_ESCAPES,', ','))";

// The reason text used both at connect and before each statement, when backslash escaping is off.
const QString kOrdinaryBackslash =
    QStringLiteral("the session treats a backslash as an ordinary character (NO_BACKSLASH_ESCAPES) ");

// The mode as the server reports it with every reply, so that a later change is seen too.
bool backslashIsOrdinary(MYSQL *mysql)
{
    // The status flags come from the last server reply, so this reflects any mode change made
    // since connecting.
    unsigned int status = 0;
    mariadb_get_infov(mysql, MARIADB_CONNECTION_SERVER_STATUS, &status);
    return (status & SERVER_STATUS_NO_BACKSLASH_ESCAPES) != 0;
}

// A cluster node that has lost its cluster still accepts connections, but no statement that reads or writes
// a table: it is passed over like a server that does not answer. A server without a cluster provider (whose
// wsrep_ready is OFF too) or without the status at all is ready.
bool nodeIsReady(MYSQL *mysql)
{
    static const char query[] = "show status where variable_name in ('wsrep_provider_name','wsrep_ready')";
    if (mysql_real_query(mysql, query, sizeof query - 1) != 0)
        return false;
    MYSQL_RES *result = mysql_store_result(mysql);
    if (!result)
        return false;
    bool provider = false;
    bool readyOff = false;
    while (const MYSQL_ROW row = mysql_fetch_row(result)) {
        if (!row[0] || !row[1])
            continue;
        // A provider counts only when its name is not empty.
        if (std::strcmp(row[0], "wsrep_provider_name") == 0)
            provider = row[1][0] != '\0';
        else if (std::strcmp(row[0], "wsrep_ready") == 0)
            readyOff = std::strcmp(row[1], "OFF") == 0;
    }
    mysql_free_result(result);
    // Only a node that has a provider and reports wsrep_ready OFF is rejected.
    return !(provider && readyOff);
}

}  // namespace

Database::Database(Prompt &prompt, AppControl &appControl) : m_prompt(prompt), m_appControl(appControl) {}

Database::~Database()
{
    // A still-open connection is closed when the object goes away.
    close();
}

MYSQL *Database::connectTo(const DbEndpoint &endpoint, int connectTimeoutSeconds, QString *error)
{
    MYSQL *mysql = mysql_init(nullptr);
    if (!mysql) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nullptr;
    }
    const unsigned int timeout = static_cast<unsigned int>(connectTimeoutSeconds);
    // The time-out applies to each endpoint separately, so a list of three unreachable hosts can
    // take about three times as long.
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // The session character set is euckr, and the account strings below are encoded as CP949 to
    // match it. Only the host name is sent as UTF-8.
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "euckr");
    const TextCodec &codec = TextCodec::cp949();
    const QByteArray host = endpoint.host.toUtf8();
    const QByteArray user = codec.encode(endpoint.user);
    const QByteArray password = codec.encode(endpoint.password);
    const QByteArray database = codec.encode(endpoint.database);
    const QByteArray socket = endpoint.unixSocket.toUtf8();
    const bool viaSocket = !socket.isEmpty();
    // With a socket path, the host is given as "localhost", and the client then uses the socket
    // path. An empty database name connects without a default database.
    if (!mysql_real_connect(mysql, viaSocket ? "localhost" : host.constData(), user.constData(),
                            password.constData(), database.isEmpty() ? nullptr : database.constData(),
                            endpoint.port, viaSocket ? socket.constData() : nullptr, 0)) {
        if (error)
            *error = codec.decode(QByteArray(mysql_error(mysql)));
        mysql_close(mysql);
        return nullptr;
    }
    // The mode is changed first and then checked against the reply's status flags, so a server
    // that keeps the mode on is also refused.
    if (mysql_real_query(mysql, kBackslashEscapes, sizeof kBackslashEscapes - 1) != 0 || backslashIsOrdinary(mysql)) {
        if (error)
            *error = kOrdinaryBackslash + codec.decode(QByteArray(mysql_error(mysql)));
        mysql_close(mysql);
        return nullptr;
    }
    // A node outside its cluster is skipped like an unreachable server, so the next endpoint is
    // tried.
    if (!nodeIsReady(mysql)) {
        if (error)
            *error = QStringLiteral("the cluster node is not part of its cluster (wsrep_ready OFF) ") +
                     codec.decode(QByteArray(mysql_error(mysql)));
        mysql_close(mysql);
        return nullptr;
    }
    return mysql;
}

bool Database::open(const DbEndpoint &endpoint, int connectTimeoutSeconds, QString *error)
{
    return open(std::vector<DbEndpoint>{endpoint}, connectTimeoutSeconds, error);
}

bool Database::open(const std::vector<DbEndpoint> &endpoints, int connectTimeoutSeconds, QString *error)
{
    // Any previous connection is dropped first, so a failed open leaves the object disconnected.
    close();
    m_endpoints = endpoints;
    m_connectTimeoutSeconds = connectTimeoutSeconds;
    // An empty list fails with this message; otherwise each failed endpoint overwrites the error
    // text, so the caller sees only the last endpoint's reason.
    if (endpoints.empty() && error)
        *error = QStringLiteral("no server to connect to");
    for (const DbEndpoint &endpoint : endpoints) {
        m_mysql = connectTo(endpoint, connectTimeoutSeconds, error);
        if (m_mysql) {
            m_endpoint = endpoint;
            return true;
        }
    }
    return false;
}

bool Database::reconnect(QString *error)
{
    // A local copy is passed, because open() reassigns m_endpoints from its argument.
    const std::vector<DbEndpoint> endpoints = m_endpoints;
    if (!open(endpoints, m_connectTimeoutSeconds, error))
        return false;
    // Setup statements run in order on the new session, for example the euckr statement that
    // DbConnect registers. If one fails, the connection is closed, so reconnect succeeds only with
    // the full setup in place.
    for (const QString &statement : std::as_const(m_sessionSetup)) {
        if (!tryExecute(statement, error)) {
            close();
            return false;
        }
    }
    return true;
}

void Database::close()
{
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

QString Database::lastError() const
{
    if (!m_mysql)
        return QStringLiteral("not connected");
    return TextCodec::cp949().decode(QByteArray(mysql_error(m_mysql)));
}

bool Database::run(const QString &sql, QString *error)
{
    // The observer sees every statement, including ones that are refused below.
    if (m_observer)
        m_observer(sql);
    if (!m_mysql) {
        if (error)
            *error = lastError();
        return false;
    }
    // Checked before every statement, not only at connect, because the session mode can change
    // later.
    if (backslashIsOrdinary(m_mysql)) {
        if (error)
            *error = kOrdinaryBackslash;
        return false;
    }
    const QByteArray bytes = TextCodec::cp949().encode(sql);
    const auto length = static_cast<unsigned long>(bytes.size());
    if (mysql_real_query(m_mysql, bytes.constData(), length) != 0) {
        if (error)
            *error = lastError();
        return false;
    }
    return true;
}

// A statement that still returns rows (SHOW, a procedure call) must be drained before the next one.
void Database::discardResult()
{
    if (MYSQL_RES *result = mysql_store_result(m_mysql))
        mysql_free_result(result);
}

std::optional<ResultSet> Database::tryQuery(const QString &sql, QString *error)
{
    if (!run(sql, error))
        return std::nullopt;
    // The whole result is fetched into client memory before rows are read.
    MYSQL_RES *result = mysql_store_result(m_mysql);
    if (!result) {
        // A non-zero field count means the statement should have produced rows, so a missing
        // result is an error rather than a statement without rows.
        if (mysql_field_count(m_mysql) != 0) {
            if (error)
                *error = lastError();
            return std::nullopt;
        }
        return ResultSet();  // a statement without a result set
    }
    const TextCodec &codec = TextCodec::cp949();
    const unsigned int fieldCount = mysql_num_fields(result);
    const MYSQL_FIELD *fields = mysql_fetch_fields(result);
    QStringList columns;
    for (unsigned int i = 0; i < fieldCount; ++i)
        columns << codec.decode(QByteArray(fields[i].name));

    std::vector<ResultSet::Row> rows;
    rows.reserve(static_cast<std::size_t>(mysql_num_rows(result)));
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long *lengths = mysql_fetch_lengths(result);
        ResultSet::Row values;
        values.reserve(fieldCount);
        for (unsigned int i = 0; i < fieldCount; ++i) {
            // SQL NULL becomes a default-constructed value; a non-null value is decoded with its
            // exact length, so embedded zero bytes are kept.
            if (row[i])
                values.emplace_back(codec.decode(row[i], static_cast<qsizetype>(lengths[i])));
            else
                values.emplace_back();
        }
        rows.push_back(std::move(values));
    }
    mysql_free_result(result);
    return ResultSet(std::move(columns), std::move(rows));
}

bool Database::tryExecute(const QString &sql, QString *error)
{
    if (!run(sql, error))
        return false;
    // Any rows the statement returned are discarded so that the next statement can be sent.
    discardResult();
    return true;
}

ResultSet Database::DbQuery(const QString &sql)
{
    std::optional<ResultSet> result = tryQuery(sql);
    if (!result)
        failStatement(queryFailureMessage());
    return std::move(*result);
}

void Database::DbExecute(const QString &sql)
{
    QString error;
    // Unlike DbQuery, the message shown here ends with the server's error text.
    if (!tryExecute(sql, &error))
        failStatement(queryFailureMessage() + error);
}

unsigned int Database::lastErrorNumber() const
{
    return m_mysql ? mysql_errno(m_mysql) : 0;
}

bool Database::connectionLost() const
{
    switch (lastErrorNumber()) {
    case 0:
        // lastErrorNumber gives 0 when there is no handle, so a missing connection counts as lost.
        return !m_mysql;  // a reconnect failed earlier: nothing was sent
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case ER_CONNECTION_KILLED:
    case ER_SERVER_SHUTDOWN:
    case ER_UNKNOWN_COM_ERROR:  // a cluster node that has left its cluster takes no statements
        return true;
    default:
        return false;
    }
}

bool Database::DbExecuteUnlessLockWaitEnds(const QString &sql)
{
    QString error;
    if (tryExecute(sql, &error))
        return true;
    // Only a lock-wait time-out returns false, leaving the decision to the caller. Every other
    // failure goes through failStatement.
    if (lastErrorNumber() == ER_LOCK_WAIT_TIMEOUT)
        return false;
    failStatement(queryFailureMessage() + error);
}

void Database::failStatement(const QString &message)
{
    // A deadlock is checked before connection loss, and each is thrown only when its flag is set.
    if (m_deadlockThrows && lastErrorNumber() == ER_LOCK_DEADLOCK)
        throw DbDeadlock{};
    if (m_connectionLossThrows && connectionLost())
        throw DbConnectionLost{};
    failAndEnd(message);
}

void Database::beginTransaction()
{
    DbExecute(QStringLiteral("start transaction"));
}

void Database::commitTransaction()
{
    DbExecute(QStringLiteral("commit"));
}

bool Database::rollbackTransaction()
{
    // Uses the reporting path, so a failed rollback returns false instead of ending the program.
    return tryExecute(QStringLiteral("rollback"));
}

QString Database::queryFailureMessage()
{
    return QStringLiteral("데이타베이스 연결에 실패 하였습니다.(인터넷연결 상태를 확인하여 주십시오.)\n\n프로그램을 종료 합니다.");
}

void Database::failAndEnd(const QString &message)
{
    m_prompt.inform(message);
    // The message is shown first, and the program is ended after the user has seen it.
    m_appControl.endProgram();
}

}  // namespace norva
