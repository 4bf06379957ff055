#pragma once

#include "db/Database.h"

namespace norva {

// A transaction for one scope: begun on construction, rolled back on leaving the scope unless committed,
// so a unit of work that stops half-way (a failing statement, an exception) leaves nothing behind.
class DbTransaction {
public:
    explicit DbTransaction(Database &db) : m_db(db) { m_db.beginTransaction(); }
    ~DbTransaction()
    {
        if (!m_committed)
            m_db.rollbackTransaction();
    }
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    void commit()
    {
        m_db.commitTransaction();
        m_committed = true;
    }

private:
    Database &m_db;
    bool m_committed = false;
};

}  // namespace norva
