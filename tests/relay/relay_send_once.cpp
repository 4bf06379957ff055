// A relay sender in a process of its own, for tests of two programs sending at once: sends one debit file of
// the relay test organisation and tells on standard output what happened.
//   relay_send_once FILE COUNT AMOUNT [PAUSE_MS]
// "paused" once its run row is written (it then waits PAUSE_MS before going on), "message: TEXT" for every
// message the user would see (line breaks as "\n"), and at the end "run INX" or "stopped".
#include "RelayFixture.h"

#include "relay/RelaySend.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using namespace norva;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const int pauseMs = args.size() > 4 ? args[4].toInt() : 0;
    test::RelayFixture f;
    if (!f.connect())
        return 1;
    bool runRowWritten = false;
    f.db->setStatementObserver([&](const QString &sql) {
        if (runRowWritten) {
            runRowWritten = false;
            std::printf("paused\n");
            std::fflush(stdout);
            QThread::msleep(pauseMs);
        }
        runRowWritten = pauseMs > 0 && sql.startsWith(QStringLiteral(" insert into rlay.filerun"));
    });
    qint64 run = 0;
    try {
        RelaySender sender(*f.db, f.prompt, f.session, f.relayConstant());
        const RelayRow item{{args[1], QStringLiteral("전송가능"), args[2], QStringLiteral("0"), QStringLiteral("0"),
                             args[3], QStringLiteral("27011912"), QStringLiteral("27012112")},
                            QStringLiteral("TM1"),
                            true};
        run = sender.RelaySend({item});
    } catch (const test::ProgramEnded &) {
    }
    for (const QString &text : f.prompt.texts())
        std::printf("message: %s\n", qPrintable(QString(text).replace(u'\n', QStringLiteral("\\n"))));
    if (run > 0)
        std::printf("run %lld\n", run);
    else
        std::printf("stopped\n");
    return 0;
}
