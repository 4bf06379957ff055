#pragma once

#include "db/Database.h"

namespace norva {

// A server-wide named lock for one scope, held by the connection: it outlives a transaction begun inside
// the scope, so writers that take it work one after the other from the first statement to the commit.
// Waiting ends after as long as the server waits for a row lock; a lock not granted by then fails like a
// statement. Leaving the scope releases it (the server also releases it when the connection ends).
class DbNamedLock {
public:
    DbNamedLock(Database &db, const QString &name);
    ~DbNamedLock();
    DbNamedLock(const DbNamedLock &) = delete;
    DbNamedLock &operator=(const DbNamedLock &) = delete;

private:
    Database &m_db;
    QString m_quotedName;
};

}  // namespace norva
