#pragma once

#include "db/Database.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"
#include "support/TestEnvironment.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace norva::test {

// Another client of the relay tables: it writes a debit run of organisation hv924000 with the relay send's
// statements exactly as the system sends them (the server numbering every row, the closing update over
// u_inx), on a connection and a thread of its own, one step at a time, so a test can place each step
// before, during or after a statement of the program. A step that waits for the program's locks waits on
// the writer's thread only.
class SystemRelayWriter {
public:
    enum class Mode { Autocommit, Transaction };

    // fileDate is the YYMMDD of file_ea21 rows of kam_9240 the run writes; hosts, when given, are where it
    // connects (another node of a cluster) instead of the test server.
    SystemRelayWriter(Mode mode, const QString &fileDate, const QString &hosts = {});
    ~SystemRelayWriter();
    SystemRelayWriter(const SystemRelayWriter &) = delete;
    SystemRelayWriter &operator=(const SystemRelayWriter &) = delete;

    // The steps, in their order: the run row, start and header records (after "start transaction" in
    // Transaction mode); the details and the trailer; the closing update, stat '1' (and the commit).
    std::future<void> openRun();
    std::future<void> writeDetails();
    std::future<void> closeRun();
    // One record of a run of its own (run index 0 is not a run), written alone: a client between statements.
    std::future<void> writeLoneRecord();

    qint64 run() const { return m_run; }
    // The failure a step met (the message the program would have shown), empty when none.
    QString failure() const;

private:
    std::future<void> post(std::function<void()> step);
    void work();
    void record(const QString &text);

    Mode m_mode;
    QString m_fileDate;
    ScriptedPrompt m_prompt;
    TestAppControl m_appControl;
    TestEnvironment m_env;
    std::unique_ptr<Database> m_db;
    qint64 m_run = 0;
    QString m_failure;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>> m_steps;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace norva::test
