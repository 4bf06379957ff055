#pragma once

#include "db/CentralConnection.h"
#include "db/Database.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

#include <QStringList>

namespace norva::test {

// A session of the program in its own folders, with the central connection to the test server and a
// record of every statement it sends.
struct CentralFixture {
    TestEnvironment env;
    SessionState session;
    ScriptedPrompt prompt;
    TestAppControl appControl;
    ConfigStore config{env.paths(), session};
    Database central{prompt, appControl};
    QStringList statements;

    bool connect()
    {
        central.setStatementObserver([this](const QString &sql) { statements << sql; });
        const bool connected = DbConnect(central, config, env.service(), session);
        statements.clear();
        return connected;
    }
};

}  // namespace norva::test
