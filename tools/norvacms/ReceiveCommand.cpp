// norvacms receive: the transmission window's receive for a timer or cron (see ScheduledReceive).
#include "BatchSeams.h"
#include "CliText.h"
#include "Commands.h"
#include "RunLog.h"

#include "config/ConfigStore.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"
#include "db/Database.h"
#include "platform/Clock.h"
#include "platform/OwnerOnlyFile.h"
#include "platform/PlatformPaths.h"
#include "platform/SingleInstance.h"
#include "shell/ScheduledReceive.h"

#include <optional>

namespace norvacms {
namespace {

using namespace norva;

struct Login {
    QString id;
    QString password;
};

// Where the account's login is kept: the file named on the command line, else the credential systemd
// hands the service (LoadCredential=norvacms-receive:…), else receive-login in the user's settings folder.
QString credentialsPath(const QString &given, const PlatformPaths &paths)
{
    if (!given.isEmpty())
        return given;
    if (const QString systemd = qEnvironmentVariable("CREDENTIALS_DIRECTORY"); !systemd.isEmpty())
        return systemd + QStringLiteral("/norvacms-receive");
    return paths.userConfigDir + QStringLiteral("/receive-login");
}

// "id=…" and "password=…" lines (UTF-8) of a file only its user can read.
std::optional<Login> readLogin(const QString &path, RunLog &log)
{
    QByteArray bytes;
    if (const QString reason = readOwnerOnlyFile(path, &bytes); !reason.isEmpty()) {
        log.error(text::credentialsRefused(path, reason));
        return std::nullopt;
    }
    Login login;
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
        const QString key = line.section(u'=', 0, 0).trimmed();
        const QString value = line.section(u'=', 1).trimmed();
        if (key == u"id")
            login.id = value;
        else if (key == u"password")
            login.password = value;
    }
    if (login.id.isEmpty() || login.password.isEmpty()) {
        log.error(text::credentialsIncomplete(path));
        return std::nullopt;
    }
    return login;
}

}  // namespace

int receiveFiles(const CliArguments &arguments, Output output)
{
    RunLog log(output);
    const PlatformPaths paths = PlatformPaths::fromEnvironment();
    const std::optional<Login> login = readLogin(credentialsPath(arguments.credentials, paths), log);
    if (!login)
        return kUsageError;
    // The program's own lock: neither beside a running program (and its transmission window) nor beside
    // another receive.
    SingleInstance instance(paths.userConfigDir);
    if (!instance.acquire()) {
        log.error(text::receiveBesideRunningProgram());
        return kProblems;
    }
    SessionState session;
    ConfigStore config(paths, session);
    const ServiceSettings service = ServiceSettings::load(paths.defaultsFolder);
    BatchAppControl appControl;
    Database central(log, appControl);
    SystemClock clock;
    NoLauncher launcher;
    ScheduledReceive receive({session, config, service, central, log, appControl, clock, launcher, log});
    log.info(text::receiveStarts(login->id));
    const ScheduledReceiveResult result = receive.run(login->id, login->password);
    const QString day = result.day.toString(QStringLiteral("yyyy-MM-dd"));
    using Kind = ScheduledReceiveResult::Kind;
    switch (result.kind) {
    case Kind::Refused:
        log.error(result.message);
        return kProblems;
    case Kind::Holiday:
        log.info(text::receiveOnHoliday(day));
        return kPassed;
    case Kind::NothingWaiting:
        log.info(text::nothingWaiting());
        break;
    case Kind::Received:
    case Kind::Failed:
        for (const QString &name : result.received)
            log.info(text::fileReceived(name));
        break;
    }
    if (result.kind == Kind::Failed || log.problems() > 0) {
        log.error(text::receiveNotFinished());
        return kProblems;
    }
    log.info(text::receiveDone(result.received.size()));
    return kPassed;
}

}  // namespace norvacms
