#pragma once

#include "db/ResultSet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
    void close();
    bool isOpen() const { return m_mysql != nullptr; }

    ResultSet DbQuery(const QString &sql);
    void DbExecute(const QString &sql);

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

private:
    bool run(const QString &sql, QString *error);
    [[noreturn]] void failStatement(const QString &message);
    void discardResult();
    QString lastError() const;

    Prompt &m_prompt;
    AppControl &m_appControl;
    st_mysql *m_mysql = nullptr;
    StatementObserver m_observer;
    bool m_deadlockThrows = false;
};

}  // namespace norva
