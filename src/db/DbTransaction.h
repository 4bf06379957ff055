#pragma once

#include "db/Database.h"

namespace norva {

// A transaction for one scope: begun on construction, rolled back on leaving the scope unless committed,
// so a unit of work that stops half-way (a failing statement, an exception) leaves nothing behind.
class DbTransaction {
public:
    // ReadCommitted suits a writer of tables other clients write at the same time: it reads and locks only
    // the rows it names, takes no gap locks and waits for no other client's uncommitted rows.
    enum class Isolation { ServerDefault, ReadCommitted };

    explicit DbTransaction(Database &db, Isolation isolation = Isolation::ServerDefault) : m_db(db)
    {
        if (isolation == Isolation::ReadCommitted)
            m_db.DbExecute(QStringLiteral("set transaction isolation level read committed"));
        m_db.beginTransaction();
    }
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
