#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace norva::test {

// A TCP relay on 127.0.0.1 in front of a database server, on a thread of its own, that breaks the connection
// at a chosen statement: before the statement reaches the server, or once the server has answered it (the
// answer is dropped, so the client cannot know what the server did). From the break on it accepts no
// connection, so a client that connects again goes to its next host.
class CuttingProxy {
public:
    enum class Cut { BeforeStatement, AfterAnswer };

    // onCut runs on the proxy's thread at the break, before the client's connection is closed (a test
    // stops a server there, say).
    explicit CuttingProxy(quint16 serverPort, std::function<void()> onCut = {});
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy &) = delete;
    CuttingProxy &operator=(const CuttingProxy &) = delete;

    // "127.0.0.1:<port>", as a host setting names it; empty when the proxy could not listen.
    QString host() const;
    // The next bytes a client sends are a statement: break there as `cut` says. Call it right before the
    // statement is sent (from a statement observer).
    void cutAtNextStatement(Cut cut);
    bool hasCut() const { return m_hasCut; }

private:
    struct Pair {
        int client = -1;
        int server = -1;
        bool cutOnAnswer = false;
    };
    void run();
    void accept();
    void breakOff(Pair &pair);

    quint16 m_serverPort;
    std::function<void()> m_onCut;
    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<Pair> m_pairs;
    std::atomic<int> m_armed{0};  // 0, or 1 + Cut
    std::atomic<bool> m_hasCut{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace norva::test
