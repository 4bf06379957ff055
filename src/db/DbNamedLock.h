#pragma once

#include "db/Database.h"

namespace norva {

// A named lock of the server for one scope, held by the connection: it outlives a transaction begun inside
// the scope, so the clients that take the same name work one after the other from the first statement to
// the commit, and nobody else waits for it. A lock still held by another client after timeoutSeconds is not
// taken (held() is false). Leaving the scope releases it; the server also releases it when the connection
// ends, so a client that dies keeps nobody waiting.
class DbNamedLock {
public:
    DbNamedLock(Database &db, const QString &name, int timeoutSeconds);
    ~DbNamedLock();
    DbNamedLock(const DbNamedLock &) = delete;
    DbNamedLock &operator=(const DbNamedLock &) = delete;

    bool held() const { return m_held; }

private:
    Database &m_db;
    QString m_quotedName;
    bool m_held = false;
};

}  // namespace norva
