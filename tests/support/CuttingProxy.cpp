/*
 * A single thread polls the listener and every client/server pair. Each accepted client gets its
 * own new connection to the server port on loopback, and bytes are copied both ways.
 * cutAtNextStatement arms an atomic flag that the thread takes on the next data from any client.
 * The data is then either dropped and the pair broken, or forwarded with the pair marked to break
 * on the server's next reply. breakOff also closes the listener, so no later connection is
 * accepted. Only the thread touches m_pairs until the destructor has joined it.
 */
#include "support/CuttingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace norva::test {

namespace {

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool sendAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE in
        // the test process.
        const ssize_t written = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

CuttingProxy::CuttingProxy(quint16 serverPort, std::function<void()> onCut)
    : m_serverPort(serverPort), m_onCut(std::move(onCut))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // Port 0 lets the system pick a free port, which getsockname reads back. On any failure the
    // listener is closed, m_port stays 0, host() is empty and no thread starts.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        closeFd(m_listener);
        return;
    }
    m_port = ntohs(address.sin_port);
    // The thread starts only after m_port is set.
    m_thread = std::thread([this] { run(); });
}

CuttingProxy::~CuttingProxy()
{
    // run checks m_stopping after each poll, which waits at most 20 ms. The descriptors are closed
    // only after the join, because the thread still uses them until then.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    for (Pair &pair : m_pairs) {
        closeFd(pair.client);
        closeFd(pair.server);
    }
    closeFd(m_listener);
}

QString CuttingProxy::host() const
{
    return m_port == 0 ? QString() : QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

void CuttingProxy::cutAtNextStatement(Cut cut)
{
    // Stores 1 + cut, so 0 means unarmed: BeforeStatement gives 1 and AfterAnswer gives 2.
    m_armed = 1 + static_cast<int>(cut);
}

void CuttingProxy::accept()
{
    Pair pair;
    // Called only after poll reports the listener readable. The server connection is made at once,
    // and if it fails the client is closed as well.
    pair.client = ::accept(m_listener, nullptr, nullptr);
    pair.server = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in server = loopback(m_serverPort);
    if (pair.client < 0 || pair.server < 0 ||
        ::connect(pair.server, reinterpret_cast<const sockaddr *>(&server), sizeof server) != 0) {
        closeFd(pair.client);
        closeFd(pair.server);
        return;
    }
    m_pairs.push_back(pair);
}

void CuttingProxy::breakOff(Pair &pair)
{
    // Told before the client can notice: once its connection closes, its program may end the send and the
    // test ask at once.
    m_hasCut = true;
    if (m_onCut)
        m_onCut();
    closeFd(pair.client);
    closeFd(pair.server);
    // After the listener is closed, run() stops watching it and new connections to the port are
    // not accepted.
    closeFd(m_listener);
}

void CuttingProxy::run()
{
    char buffer[65536];
    while (!m_stopping) {
        std::vector<pollfd> watched;
        // Counted before accept() may add a pair, so the loop covers only pairs that have entries
        // in watched; a new pair is polled in the next round.
        const std::size_t polledPairs = m_pairs.size();
        if (m_listener >= 0)
            watched.push_back({m_listener, POLLIN, 0});
        for (const Pair &pair : m_pairs) {
            watched.push_back({pair.client, POLLIN, 0});
            watched.push_back({pair.server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), 20) <= 0)
            continue;
        std::size_t next = 0;
        // The listener takes watched[0] only when it is open; the pairs' entries follow two by
        // two, client then server.
        if (m_listener >= 0 && (watched[next++].revents & POLLIN))
            accept();
        for (std::size_t i = 0; i < polledPairs; ++i, next += 2) {
            Pair &pair = m_pairs[i];
            // A pair closed earlier in this round is skipped, while next still advances by two in
            // the loop header.
            if (pair.client < 0)
                continue;
            if (watched[next].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t read = ::recv(pair.client, buffer, sizeof buffer, 0);
                // Only a statement takes the cut: another connection closing meanwhile must leave it armed.
                const int armed = read > 0 ? m_armed.exchange(0) : 0;
                if (read > 0 && armed == 1 + static_cast<int>(Cut::BeforeStatement)) {
                    breakOff(pair);
                    continue;
                }
                // With AfterAnswer the statement still goes to the server, and the pair breaks
                // when the server's reply arrives.
                pair.cutOnAnswer = pair.cutOnAnswer || (read > 0 && armed == 1 + static_cast<int>(Cut::AfterAnswer));
                // A read of 0 means the client closed; then both sides of the pair are closed.
                if (read <= 0 || !sendAll(pair.server, buffer, read)) {
                    closeFd(pair.client);
                    closeFd(pair.server);
                    continue;
                }
            }
            if (watched[next + 1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t read = ::recv(pair.server, buffer, sizeof buffer, 0);
                // The server's reply is dropped here, so the client never receives it.
                if (read > 0 && pair.cutOnAnswer) {
                    breakOff(pair);
                    continue;
                }
                if (read <= 0 || !sendAll(pair.client, buffer, read)) {
                    closeFd(pair.client);
                    closeFd(pair.server);
                }
            }
        }
        // Closed pairs are removed only after the loop, so the indices into watched stay valid
        // during it. A broken pair has client -1 and is removed too.
        m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(), [](const Pair &pair) { return pair.client < 0; }),
                      m_pairs.end());
    }
}

}  // namespace norva::test
