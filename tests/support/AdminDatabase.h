#pragma once

#include "db/Database.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"

#include <QStringList>

namespace norva::test {

// The test server's administrator, for arranging and inspecting rows around a test.
class AdminDatabase {
public:
    AdminDatabase();
    // The administrator of another server (a node of a cluster, say).
    explicit AdminDatabase(const DbEndpoint &endpoint);

    bool isOpen() const { return m_db.isOpen(); }
    // Runs each statement; stops at the first failure and returns its error text (empty on success).
    QString exec(const QStringList &statements);
    // The first field of the first row, or a null value.
    DbValue scalar(const QString &sql);
    ResultSet query(const QString &sql);

private:
    ScriptedPrompt m_prompt;
    TestAppControl m_appControl;
    Database m_db;
};

}  // namespace norva::test
