#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace norva {

// The thread every call of the KFTC module runs on. A call blocks for as long as KFTC takes (up to its
// 30-second time-out), so it must not run on the thread that paints the windows; and the module keeps
// state between calls (its last error above all), so all of them run on this one thread, one at a time,
// in the order they were made.
class ModuleThread {
public:
    ModuleThread();
    // Lets a call under way finish first.
    ~ModuleThread();
    ModuleThread(const ModuleThread &) = delete;
    ModuleThread &operator=(const ModuleThread &) = delete;

    // Runs `call` on the module's thread and returns when it has ended. Meanwhile the calling thread runs
    // its events: its windows paint and their timers run, and the user's clicks and keys reach them now
    // (a window that works keeps its controls inert), so nothing given during the call waits to run after
    // it. A call made from one of those events waits for the one before it.
    void run(const std::function<void()> &call);

private:
    void serve();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace norva
