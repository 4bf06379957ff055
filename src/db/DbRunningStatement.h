#pragma once

#include "db/Database.h"

namespace norva {

// A statement sent to the server and left running there while the caller works elsewhere (on a companion
// connection); finish() waits for its reply and fails like DbExecute. The connection takes no other statement
// in between. Leaving the scope unfinished (a failure elsewhere) still collects the reply, so the statements
// that clean up after it (a rollback) find the connection ready.
class DbRunningStatement {
public:
    DbRunningStatement(Database &db, const QString &sql);
    ~DbRunningStatement();
    DbRunningStatement(const DbRunningStatement &) = delete;
    DbRunningStatement &operator=(const DbRunningStatement &) = delete;

    void finish();

private:
    Database &m_db;
    bool m_running = true;
};

}  // namespace norva
