// relay-standin: the service company's relay forwarder for the demo and tests. It polls the relay tables
// of the central database and moves every ready run to a verdict. It listens on nothing.
//
//   relay-standin [--app-folder DIR] [--host HOST[:PORT]] [--interval-ms N] [--once]
//                 [--verdict STATE [--message TEXT]]
#include "RelayForwarder.h"

#include "db/CentralConnection.h"
#include "db/Database.h"
#include "platform/AppControl.h"
#include "platform/ProgramVersion.h"
#include "platform/Prompt.h"
#include "config/ServiceSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

using namespace norva;

namespace {

// One stderr stream, created on first use, shared by the prompt and the polling rounds.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The connection's messages go to the log; the tool only uses the reporting forms of the statements.
class LogPrompt final : public Prompt {
public:
    // Titles are dropped; only the message text is logged.
    void inform(const QString &text, const QString &) override { err() << text << Qt::endl; }
    // Every question is logged and answered no, so the connection never gets a yes from this tool.
    bool ask(const QString &text, const QString &) override
    {
        err() << text << Qt::endl;
        return false;
    }
    bool askDefaultNo(const QString &text, const QString &title) override { return ask(text, title); }
};

// Control for a tool with no user: events are pumped, waits return at once, and ending the program
// exits with status 1.
class ExitControl final : public AppControl {
public:
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void pumpEventsHoldingInput() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    void wait(int) override {}

protected:
    [[noreturn]] void endProgramNow() override { std::exit(1); }
};

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // --version counts only as the sole argument; beside other options it reaches the parser,
    // which declares no such option.
    if (app.arguments().mid(1) == QStringList{QStringLiteral("--version")})
        return printVersion(QStringLiteral("relay-standin"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Relay forwarder stand-in: judges ready relay runs."));
    parser.addHelpOption();
    const QCommandLineOption appFolder(QStringLiteral("app-folder"), QStringLiteral("Folder holding service.ini."),
                                       QStringLiteral("dir"), QDir::currentPath());
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Database host[:port] (default: service.ini)."),
                                  QStringLiteral("host"));
    const QCommandLineOption interval(QStringLiteral("interval-ms"), QStringLiteral("Polling interval."),
                                      QStringLiteral("ms"), QStringLiteral("2000"));
    const QCommandLineOption once(QStringLiteral("once"), QStringLiteral("Judge the ready runs once and end."));
    const QCommandLineOption verdict(QStringLiteral("verdict"), QStringLiteral("Give every run this state."),
                                     QStringLiteral("state"));
    const QCommandLineOption message(QStringLiteral("message"), QStringLiteral("Error text of a forced verdict."),
                                     QStringLiteral("text"));
    parser.addOptions({appFolder, host, interval, once, verdict, message});
    parser.process(app);

    // The folder defaults to the current directory; its absolute path gets a trailing slash before
    // the settings are loaded.
    const ServiceSettings service = ServiceSettings::load(QDir(parser.value(appFolder)).absolutePath() + u'/');
    // --host replaces the central database host from service.ini.
    const QString hostText = parser.isSet(host) ? parser.value(host) : service.centralDb.host;
    std::optional<ForwarderVerdict> forced;
    // --message matters only with --verdict; without it the forced error text is empty and is
    // stored as NULL.
    if (parser.isSet(verdict))
        forced = ForwarderVerdict{parser.value(verdict), parser.value(message)};

    LogPrompt prompt;
    ExitControl control;
    Database db(prompt, control);
    RelayForwarder forwarder(db, forced);
    // One round: connect if needed, judge the ready runs, and report whether the round succeeded.
    const auto poll = [&] {
        QString error;
        // The connection opens lazily and sets the client character set to euckr straight after;
        // if either step fails the handle is closed so the next round starts from scratch.
        if (!db.isOpen() && (!db.open(EndpointOf(service.centralDb, hostText), kConnectTimeoutSeconds, &error) ||
                             !db.tryExecute(QStringLiteral("set CHARACTER set euckr;"), &error))) {
            err() << "relay-standin: cannot connect: " << error << Qt::endl;
            db.close();
            return false;
        }
        const std::optional<int> judged = forwarder.forwardReadyRuns(&error);
        if (!judged) {
            err() << "relay-standin: " << error << Qt::endl;
            // A closed handle makes the next round reconnect instead of reusing a connection that
            // just failed.
            db.close();  // connect afresh on the next round
            return false;
        }
        if (*judged > 0)
            err() << "relay-standin: judged " << *judged << " run(s)" << Qt::endl;
        return true;
    };
    // With --once a single round runs and the exit status is 0 on success, 1 on any failure.
    if (parser.isSet(once))
        return poll() ? 0 : 1;

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, poll);
    // The interval is raised to at least 100 ms; a non-numeric value converts to 0 and so becomes
    // 100.
    timer.start(std::max(100, parser.value(interval).toInt()));
    // The first round runs at once rather than after the first timeout; failed timed rounds are
    // only logged and polling continues.
    poll();
    return app.exec();
}
