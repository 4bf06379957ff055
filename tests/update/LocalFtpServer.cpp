/*
 * Runs scripts/ftp-server.py under python3 as a child process for the update tests. start passes
 * the folder, port ranges and throttle as arguments and the account through NORVA_FTP_USER and
 * NORVA_FTP_PASSWORD, then reads the script's first line to learn the port. stop ends the process,
 * and the destructor calls it.
 */
#include "LocalFtpServer.h"

#include <QProcessEnvironment>

namespace norva::test {

LocalFtpServer::~LocalFtpServer()
{
    stop();
}

bool LocalFtpServer::start(const QString &root, const QString &portRange, const QString &passiveRange,
                           const QString &user, const QString &password, int bytesPerSecond)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NORVA_FTP_USER"), user);
    environment.insert(QStringLiteral("NORVA_FTP_PASSWORD"), password);
    m_process.setProcessEnvironment(environment);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(NORVA_SOURCE_DIR "/scripts/ftp-server.py"), QStringLiteral("--root"), root,
                     QStringLiteral("--port"), portRange, QStringLiteral("--passive"), passiveRange,
                     QStringLiteral("--throttle"), QString::number(bytesPerSecond)});
    // The server says "ready PORT" once it listens; a start that fails ends the process instead.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
    }
    if (m_process.canReadLine()) {
        const QList<QByteArray> words = m_process.readLine().trimmed().split(' ');
        // Only a line of exactly two words, the first "ready", sets the port: "ready 2121" gives
        // 2121, while any other line or a second word that is not a number leaves 0, and start
        // fails.
        m_port = words.size() == 2 && words[0] == "ready" ? words[1].toUShort() : 0;
        if (m_port != 0)
            return true;
    }
    // Read before stop so that the script's own account of the failure survives in errorText.
    m_errorText = QString::fromLocal8Bit(m_process.readAllStandardError());
    stop();
    return false;
}

void LocalFtpServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A polite terminate first, a kill only after five seconds without an exit; either way the
    // process is reaped before stop returns.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

}  // namespace norva::test
