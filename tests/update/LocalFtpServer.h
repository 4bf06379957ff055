#pragma once

#include <QProcess>
#include <QString>

namespace norva::test {

// The private FTP server of scripts/ftp-server.py on 127.0.0.1, serving one folder with one account.
// Started by the test that needs it on the first free port of a range, and stopped by its own process.
class LocalFtpServer {
public:
    LocalFtpServer() = default;
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer &) = delete;
    LocalFtpServer &operator=(const LocalFtpServer &) = delete;

    // False (with the server's output in errorText) when it did not come up. A positive bytesPerSecond
    // sends downloads no faster than that, as a slow line would.
    bool start(const QString &root, const QString &portRange, const QString &passiveRange, const QString &user,
               const QString &password, int bytesPerSecond = 0);
    void stop();
    quint16 port() const { return m_port; }
    QString errorText() const { return m_errorText; }

private:
    QProcess m_process;
    QString m_errorText;
    quint16 m_port = 0;
};

}  // namespace norva::test
