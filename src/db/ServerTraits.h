#pragma once

#include <QString>

namespace norva {

class Database;

// What a writer of shared tables needs to know of the server behind its connection.
struct ServerTraits {
    bool statementLog = false;  // the server logs statements as text: it refuses writes under read committed
    bool cluster = false;       // a Galera node (wsrep_on): locks hold on this node only, reads may lag
    int syncWait = 0;           // the session's wsrep_sync_wait
    int lockWaitSeconds = 50;   // the session's innodb_lock_wait_timeout

    static ServerTraits of(Database &db);
};

// Reads that see every commit made before them anywhere in the cluster. A Galera node answers a read from
// what it has applied so far, which may be seconds behind another node's commit; while a CausalRead lives,
// the session's reads first wait until the node has caught up (wsrep_sync_wait). On one server it does
// nothing.
class CausalRead {
public:
    CausalRead(Database &db, const ServerTraits &traits);
    ~CausalRead();
    CausalRead(const CausalRead &) = delete;
    CausalRead &operator=(const CausalRead &) = delete;

private:
    Database &m_db;
    const ServerTraits &m_traits;
    bool m_changed = false;
};

// A row-lock wait of its own length for the statements of one scope; the session's length is back after it.
class LockWait {
public:
    LockWait(Database &db, const ServerTraits &traits, int seconds);
    ~LockWait();
    LockWait(const LockWait &) = delete;
    LockWait &operator=(const LockWait &) = delete;

private:
    Database &m_db;
    const ServerTraits &m_traits;
};

}  // namespace norva
