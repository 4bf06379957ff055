#pragma once

#include "db/Database.h"

namespace norva {

// The server broke a deadlock by rolling back the transaction of the statement that met it.
struct DbDeadlock {};

// Runs work, one transaction on db, again from its start when the server rolls it back to break a deadlock
// (a normal event between writers of the same tables), at most `attempts` times in all; a deadlock at the
// last attempt fails like any other statement.
template <typename Work>
auto retryOnDeadlock(Database &db, int attempts, Work work) -> decltype(work())
{
    struct ThrowsWhileRunning {
        Database &db;
        ~ThrowsWhileRunning() { db.setDeadlockThrows(false); }
    };
    for (int attempt = 1;; ++attempt) {
        const ThrowsWhileRunning scope{db};
        db.setDeadlockThrows(attempt < attempts);
        try {
            return work();
        } catch (const DbDeadlock &) {
        }
    }
}

}  // namespace norva
