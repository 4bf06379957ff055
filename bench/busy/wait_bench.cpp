// How soon a window repaints while the program waits (a module's answer, a sent file's result). Another
// thread exposes the window in the middle of a 500 ms wait, as the window system does when a window on top
// goes away, and the time until the window's thread has handled it is taken. The program's waits are
// measured interleaved with what they replaced: the fixed wait (an event loop with a timer) against a sleep
// in 500 ms steps, and a module call that blocks for 500 ms on the module's own thread against the same
// call made on the window's thread.
//   bench_wait [RUNS]   (on the platform QT_QPA_PLATFORM names; with xcb the X server's own Expose is measured too)
#include "app/QtAppControl.h"
#include "kftc/ModuleThread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QPainter>
#include <QTextStream>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#ifdef NORVA_BENCH_XCB
#include <xcb/xcb.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitMs = 500;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The window: a busy panel's size. Takes the time when its thread first handles an expose or paints after
// it was armed.
class ProbeWindow final : public QWidget {
public:
    std::atomic<bool> armed{false};
    Clock::time_point handled;

    void take()
    {
        if (armed.exchange(false))
            handled = Clock::now();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(0x1f, 0x4e, 0x8c));
        take();
    }
};

// Takes the time of an Expose as the window's thread receives it (the window's pixels are flushed there).
class ExposeWatch final : public QObject {
public:
    explicit ExposeWatch(ProbeWindow &window) : m_window(window) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            m_window.take();
        return false;
    }

private:
    ProbeWindow &m_window;
};

// One way of exposing the window from another thread; returns when the expose is sent.
using Stimulus = std::function<void(ProbeWindow &)>;

void postedExpose(ProbeWindow &window)
{
    QCoreApplication::postEvent(window.windowHandle(), new QExposeEvent(QRegion(window.rect())));
}

void queuedUpdate(ProbeWindow &window)
{
    QMetaObject::invokeMethod(&window, [&window] { window.update(); }, Qt::QueuedConnection);
}

#ifdef NORVA_BENCH_XCB
// A second X client maps a window over ours and takes it away again: the X server sends our window an Expose.
class XCover {
public:
    explicit XCover(xcb_window_t target) : m_connection(xcb_connect(nullptr, nullptr)), m_target(target) {}
    ~XCover() { xcb_disconnect(m_connection); }

    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }

    void cover()
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        auto *geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_target), nullptr);
        auto *place = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, m_target, screen->root, 0, 0), nullptr);
        m_cover = xcb_generate_id(m_connection);
        const uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_cover, screen->root, place->dst_x, place->dst_y,
                          geometry->width, geometry->height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        free(place);
        free(geometry);
        xcb_map_window(m_connection, m_cover);
        sync();
    }

    void uncover()
    {
        xcb_destroy_window(m_connection, m_cover);
        xcb_flush(m_connection);
    }

private:
    void sync() { free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection;
    xcb_window_t m_target;
    xcb_window_t m_cover = 0;
};
#endif

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString platform = QGuiApplication::platformName();

    ProbeWindow window;
    window.resize(420, 130);
    window.show();
    ExposeWatch watch(window);
    window.windowHandle()->installEventFilter(&watch);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents();

    norva::QtAppControl program;
    norva::ModuleThread moduleThread;
    const auto blockingCall = [] { QThread::msleep(kWaitMs); };  // a module call KFTC answers in 500 ms
    using Wait = std::function<void()>;
    const std::vector<std::pair<QString, Wait>> waits{
        {QStringLiteral("event-loop wait (the program)"), [&program] { program.wait(kWaitMs); }},
        {QStringLiteral("sleep in 500 ms steps (before)"), [] { QThread::msleep(kWaitMs); }},
        {QStringLiteral("module call on its own thread (the program)"),
         [&moduleThread, &blockingCall] { moduleThread.run(blockingCall); }},
        {QStringLiteral("module call on the window's thread (before)"), blockingCall}};
    std::vector<std::pair<QString, Stimulus>> stimuli{{QStringLiteral("posted expose"), postedExpose},
                                                      {QStringLiteral("queued repaint"), queuedUpdate}};
#ifdef NORVA_BENCH_XCB
    std::unique_ptr<XCover> xcover;
    if (platform == u"xcb") {
        xcover = std::make_unique<XCover>(static_cast<xcb_window_t>(window.winId()));
        if (xcover->ok())
            stimuli.emplace_back(QStringLiteral("X server Expose"), [&xcover](ProbeWindow &) { xcover->uncover(); });
    }
#endif

    std::map<QString, std::vector<double>> latencies;  // "stimulus / wait" → ms
    for (int run = 0; run < runs; ++run) {
        const int offsetMs = 60 + (run * 97) % 380;  // somewhere inside the wait
        for (const auto &[stimulusName, stimulus] : stimuli) {
            for (const auto &[waitName, wait] : waits) {
#ifdef NORVA_BENCH_XCB
                if (xcover && stimulusName == u"X server Expose")
                    xcover->cover();
#endif
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
                window.armed = false;
                Clock::time_point sent;
                std::thread other([&, offsetMs] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(offsetMs));
                    sent = Clock::now();
                    window.armed = true;
                    stimulus(window);
                });
                wait();
                other.join();
                QElapsedTimer rest;
                rest.start();
                while (window.armed && rest.elapsed() < 2000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                if (window.armed) {
                    out() << "no expose arrived: " << stimulusName << " / " << waitName << Qt::endl;
                    return 1;
                }
                latencies[stimulusName + QStringLiteral(" / ") + waitName].push_back(
                    std::chrono::duration<double, std::milli>(window.handled - sent).count());
            }
        }
    }
    for (const auto &[name, values] : latencies)
        out() << platform << ": " << name << ": median " << QString::number(median(values), 'f', 2) << " ms, worst "
              << QString::number(*std::max_element(values.begin(), values.end()), 'f', 2) << " ms (" << values.size()
              << " runs)" << Qt::endl;
    return 0;
}
