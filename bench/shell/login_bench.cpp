// What a login costs against a private server loaded with the demo data (see bench/shell.sh): the account
// check of a head office and of an agency, and the workspace set-up after it (folders, test/live memory,
// the eight code-table fragments, the server clock, the organisation database lookup).
//
//   bench_shell --socket PATH [--runs N]
#include "BenchSeams.h"
#include "db/Database.h"
#include "platform/PlatformPaths.h"
#include "shell/AccountCheck.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"
#include "shell/Workspace.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

using namespace norva;

using bench::medianMs;
using bench::out;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("socket"), QStringLiteral("server socket"), QStringLiteral("path")});
    parser.addOption(
        {QStringLiteral("runs"), QStringLiteral("repetitions"), QStringLiteral("n"), QStringLiteral("21")});
    parser.process(app);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    bench::PrintPrompt prompt;
    bench::EventPump control;
    Database db(prompt, control);
    bench::openAdmin(db, parser.value(QStringLiteral("socket")));

    QTemporaryDir root;
    const PlatformPaths paths = PlatformPaths::under(root.path());
    const auto check = [&](const QString &id, const QString &password) {
        SessionState session;
        if (CheckAccount(db, session, id, password) != LoginResult::Success)
            std::abort();
        return session;
    };

    const double headOffice = medianMs(runs, [&] { check(QStringLiteral("demo"), QStringLiteral("demo1234")); });
    const double agency = medianMs(runs, [&] { check(QStringLiteral("agency"), QStringLiteral("agency1234")); });
    out() << "CheckAccount head office: " << headOffice << " ms (median of " << runs << ")" << Qt::endl;
    out() << "CheckAccount agency:      " << agency << " ms" << Qt::endl;
    const WorkspaceWindows noWindows{[] {}, [] {}, [](const QString &) {}};
    out() << "SetupWorkspace:           " << medianMs(runs, [&] {
        SessionState session = check(QStringLiteral("demo"), QStringLiteral("demo1234"));
        session.LoginId = QStringLiteral("demo");
        session.BackupFolder = paths.dataRoot + QStringLiteral("fileback");
        ConfigStore config(paths, session);
        Workspace(session, config, db, prompt, control).SetupWorkspace(noWindows);
    }) << " ms (with its account check)" << Qt::endl;
    return 0;
}
