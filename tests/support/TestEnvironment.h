#pragma once

#include "db/Database.h"
#include "platform/PlatformPaths.h"
#include "config/ServiceSettings.h"

#include <QTemporaryDir>

namespace norva::test {

// A private program folder, data root and settings stores for one test, with the shipped service.ini
// pointed at the test database server on loopback.
class TestEnvironment {
public:
    TestEnvironment();

    const PlatformPaths &paths() const { return m_paths; }
    QString root() const { return m_dir.path(); }
    ServiceSettings service() const;
    // Changes one entry of this test's service.ini.
    void setServiceValue(const QString &section, const QString &key, const QString &value);

    // The suite's server, or the one NORVA_TEST_DB_PORT names (a suite run against a server started
    // with other options).
    static quint16 databasePort();
    static QString databaseHost();   // "127.0.0.1:<port>"
    // The server's administrator, for arranging rows a test needs.
    static DbEndpoint adminEndpoint();

private:
    QTemporaryDir m_dir;
    PlatformPaths m_paths;
};

}  // namespace norva::test
