#include "kftc/ModuleThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <optional>

namespace norva {
namespace {

// Without an application, or away from its thread, there are no windows to keep answering: a plain wait.
bool runsWindowEvents()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

ModuleThread::ModuleThread() : m_thread([this] { serve(); })
{
}

ModuleThread::~ModuleThread()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ModuleThread::serve()
{
    for (;;) {
        std::function<void()> call;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            call = std::move(m_queue.front());
            m_queue.pop_front();
        }
        call();
    }
}

void ModuleThread::run(const std::function<void()> &call)
{
    std::optional<QEventLoop> loop;
    if (runsWindowEvents())
        loop.emplace();
    std::mutex doneMutex;
    std::condition_variable doneWake;
    bool done = false;
    {
        const std::lock_guard lock(m_mutex);
        m_queue.emplace_back([&] {
            call();
            // Under the lock: the caller leaves (and its loop goes) only once this is all done.
            const std::lock_guard doneLock(doneMutex);
            if (loop)
                QMetaObject::invokeMethod(&*loop, &QEventLoop::quit, Qt::QueuedConnection);
            done = true;
            doneWake.notify_one();
        });
    }
    m_wake.notify_one();
    if (loop)
        loop->exec();  // returns at once when the application is quitting: then the plain wait below
    std::unique_lock doneLock(doneMutex);
    doneWake.wait(doneLock, [&done] { return done; });
}

}  // namespace norva
