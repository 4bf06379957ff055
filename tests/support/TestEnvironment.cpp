/*
 * Builds each test's own program folder inside a temporary directory and copies the shipped
 * service.ini into it. It then points that copy's central database and notice board hosts at the
 * loopback test server. The static helpers take the server's port and administrator socket from
 * environment variables, so a suite can run against another server.
 */
#include "support/TestEnvironment.h"

#include "platform/IniFile.h"

#include <QFile>

namespace norva::test {

TestEnvironment::TestEnvironment() : m_paths(PlatformPaths::under(m_dir.path()))
{
    const QString serviceIni = m_paths.appFolder + ServiceSettings::fileName();
    QFile::copy(QStringLiteral(NORVA_SOURCE_DIR "/config/service.ini"), serviceIni);
    // Owner read and write are set so that the IniFile writes below and in setServiceValue can
    // change the copy.
    QFile(serviceIni).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    setServiceValue(QStringLiteral("CentralDb"), QStringLiteral("DefaultHost"), databaseHost());
    setServiceValue(QStringLiteral("NoticeBoard"), QStringLiteral("Host"), databaseHost());
}

ServiceSettings TestEnvironment::service() const
{
    return ServiceSettings::load(m_paths.appFolder);
}

void TestEnvironment::setServiceValue(const QString &section, const QString &key, const QString &value)
{
    IniFile(m_paths.appFolder + ServiceSettings::fileName()).setValue(section, key, value);
}

quint16 TestEnvironment::databasePort()
{
    bool set = false;
    const int port = qEnvironmentVariableIntValue("NORVA_TEST_DB_PORT", &set);
    // Falls back to the compile-time NORVA_TEST_DB_PORT when the variable is unset or is not a
    // number.
    return set ? static_cast<quint16>(port) : quint16(NORVA_TEST_DB_PORT);
}

QString TestEnvironment::databaseHost()
{
    return QStringLiteral("127.0.0.1:") + QString::number(databasePort());
}

DbEndpoint TestEnvironment::adminEndpoint()
{
    DbEndpoint endpoint;
    endpoint.user = QStringLiteral("root");
    // Empty when NORVA_TEST_DB_SOCKET is unset.
    endpoint.unixSocket = qEnvironmentVariable("NORVA_TEST_DB_SOCKET");
    return endpoint;
}

}  // namespace norva::test
