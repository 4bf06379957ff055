#pragma once

// Seams and helpers shared by the benchmarks: they run the program's logic without windows and print
// their figures to stdout.

#include "db/Database.h"
#include "platform/AppControl.h"
#include "platform/Launcher.h"
#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace norva::bench {

inline QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Answers every question with No and shows nothing.
class SilentPrompt final : public Prompt {
public:
    void inform(const QString &, const QString &) override {}
    bool ask(const QString &, const QString &) override { return false; }
    bool askDefaultNo(const QString &, const QString &) override { return false; }
};

// Prints messages (a benchmark that meets one has gone wrong) and answers No.
class PrintPrompt final : public Prompt {
public:
    void inform(const QString &text, const QString &) override { out() << "message: " << text << Qt::endl; }
    bool ask(const QString &, const QString &) override { return false; }
    bool askDefaultNo(const QString &, const QString &) override { return false; }
};

// Lets events run as the program does; ending the program ends the benchmark with a failure.
class EventPump final : public AppControl {
public:
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void pumpEventsHoldingInput() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    void wait(int) override {}

protected:
    [[noreturn]] void endProgramNow() override { std::exit(1); }
};

class NoLauncher final : public Launcher {
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool openWithDefaultHandler(const QString &) override { return false; }
};

// The server's administrator through its socket, in the program's EUC-KR session; ends the benchmark when
// the server cannot be reached.
inline void openAdmin(Database &db, const QString &socket)
{
    DbEndpoint endpoint;
    endpoint.user = QStringLiteral("root");
    endpoint.unixSocket = socket;
    QString error;
    if (!db.open(endpoint, 3, &error)) {
        out() << "cannot connect: " << error << Qt::endl;
        std::exit(1);
    }
    db.DbExecute(QStringLiteral("set CHARACTER set euckr;"));
}

// Runs a statement that arranges the benchmark's data; any failure ends the benchmark.
inline void must(Database &db, const QString &sql)
{
    QString error;
    if (!db.tryExecute(sql, &error)) {
        out() << "failed: " << sql << "\n  " << error << Qt::endl;
        std::exit(1);
    }
}

// The build the figures come from: build type, compiler and its flags.
inline void printBuild()
{
    out() << "build: " << NORVA_BENCH_BUILD << Qt::endl;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs fn `runs` times and gives the median in milliseconds.
template <typename Fn>
double medianMs(int runs, Fn fn)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

}  // namespace norva::bench
