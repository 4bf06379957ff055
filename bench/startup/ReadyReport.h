#pragma once

// The start-up benchmarks' report: once the event loop runs with the window shown, prints the wall-clock
// moment and the resident memory ("ready_ns=… rss_kb=…") and ends the program. bench/startup.sh compares
// the moment with the launch time it took before starting the process.

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace norva::bench {

inline long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// With NORVA_BENCH_SMAPS=FILE, the resident pages of every mapping at that moment go to FILE (the
// breakdown bench/startup.sh prints).
inline void copyMemoryMap()
{
    if (!qEnvironmentVariableIsSet("NORVA_BENCH_SMAPS"))
        return;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile copy(qEnvironmentVariable("NORVA_BENCH_SMAPS"));
    if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
        copy.write(smaps.readAll());  // a file of /proc has no size to copy by
}

inline void reportReadyAndQuit()
{
    QTimer::singleShot(0, qApp, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("ready_ns=%lld rss_kb=%ld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    residentKilobytes());
        std::fflush(stdout);
        copyMemoryMap();
        QApplication::quit();
    });
}

}  // namespace norva::bench
