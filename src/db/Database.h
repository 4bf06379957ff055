#pragma once

#include "db/ResultSet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct st_mysql;

namespace norva {

class AppControl;
class Prompt;

struct DbEndpoint {
    QString host;
    quint16 port = 3306;
    QString database;
    QString user;
    QString password;
    QString unixSocket;  // when set, used instead of host and port (local administration only)
};

// The connection went away while a statement ran: the server stopped, the network broke, or a cluster node
// left its cluster. Thrown instead of ending the program only while asked for (setConnectionLossThrows).
struct DbConnectionLost {};

// A connection to a MySQL server with an EUC-KR session. Statements are Unicode text, sent as CP949 bytes
// (byte-identical to EUC-KR for every EUC-KR character); results are decoded the same way.
//
// DbQuery and DbExecute are for the central connection: a failing statement shows the standard message
// and ends the program, so callers never see a failed statement. The try* forms report failures to the
// caller instead, for connections whose failures are handled where they happen.
class Database {
public:
    using StatementObserver = std::function<void(const QString &sql)>;

    Database(Prompt &prompt, AppControl &appControl);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the connection (closing any earlier one). The time-out bounds the connect only.
    bool open(const DbEndpoint &endpoint, int connectTimeoutSeconds, QString *error = nullptr);
    // The same for servers that stand in for each other (the nodes of a cluster): the first that answers, in
    // the order given; the error is the last one met. reconnect() uses the same list.
    bool open(const std::vector<DbEndpoint> &endpoints, int connectTimeoutSeconds, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_mysql != nullptr; }
    // Where the open connection leads.
    const DbEndpoint &endpoint() const { return m_endpoint; }

    // Statements that set up every session of this connection (the character set); run again by reconnect().
    void setSessionSetup(const QStringList &statements) { m_sessionSetup = statements; }
    // Opens the connection anew through the endpoints of the last open(), and sets the session up again.
    bool reconnect(QString *error = nullptr);

    ResultSet DbQuery(const QString &sql);
    void DbExecute(const QString &sql);

    // DbExecute for a statement that may wait for another client's row lock: false when the wait ran out
    // (the statement did nothing; the transaction stays open); any other failure as DbExecute.
    bool DbExecuteUnlessLockWaitEnds(const QString &sql);

    std::optional<ResultSet> tryQuery(const QString &sql, QString *error = nullptr);
    bool tryExecute(const QString &sql, QString *error = nullptr);

    // Statements between begin and commit take effect together or not at all. Begin and commit fail like
    // DbExecute; rollback runs on failure paths, so it only reports.
    void beginTransaction();
    void commitTransaction();
    bool rollbackTransaction();

    // Sees the text of every statement before it is sent; used by tests to check exact SQL.
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

    static QString queryFailureMessage();
    // Shows the message and ends the program, as a failing DbQuery does; for a statement that ran but whose
    // answer says the work cannot go on.
    [[noreturn]] void failAndEnd(const QString &message);

    // While set, a DbQuery or DbExecute whose transaction the server rolled back to break a deadlock throws
    // DbDeadlock (db/DbDeadlock.h) instead of ending the program, so the transaction can run again.
    void setDeadlockThrows(bool throws) { m_deadlockThrows = throws; }
    // While set, a DbQuery or DbExecute that loses the connection throws DbConnectionLost instead of ending
    // the program, for work that can find out afterwards what became of it.
    void setConnectionLossThrows(bool throws) { m_connectionLossThrows = throws; }
    // The server's number of the last failure on this connection (0: none, or no connection).
    unsigned int lastErrorNumber() const;

private:
    bool run(const QString &sql, QString *error);
    [[noreturn]] void failStatement(const QString &message);
    void discardResult();
    QString lastError() const;

    Prompt &m_prompt;
    AppControl &m_appControl;
    static st_mysql *connectTo(const DbEndpoint &endpoint, int connectTimeoutSeconds, QString *error);
    bool connectionLost() const;

    st_mysql *m_mysql = nullptr;
    std::vector<DbEndpoint> m_endpoints;
    DbEndpoint m_endpoint;
    int m_connectTimeoutSeconds = 0;
    QStringList m_sessionSetup;
    StatementObserver m_observer;
    bool m_deadlockThrows = false;
    bool m_connectionLossThrows = false;
};

}  // namespace norva
