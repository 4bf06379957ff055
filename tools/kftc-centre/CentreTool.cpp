// kftc-centre: prepares a KFTC test centre folder for the test-centre module.
#include "CentreAdmin.h"
#include "CentreSettings.h"
#include "CmsRecords.h"
#include "platform/PlatformPaths.h"
#include "platform/ProgramVersion.h"
#include "platform/SafeWrite.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

using namespace kftccentre;

namespace {

// The command summary that usage() appends. run() checks the same argument counts and defaults
// this text gives.
const char *kCommands =
    "commands:\n"
    "  prepare                                   make the folder (default monthly limit 50,000,000)\n"
    "  build NAME YYYYMMDD ORGCODE RECORDS FILE  write a sound CMS file (e.g. an EB13 to send)\n"
    "  sample NAME YYYYMMDD ORGCODE RECORDS [STATUS]  build a file and put it up for receiving\n"
    "                                            (an EB22 gets its deposit notice)\n"
    "  offer FILE [STATUS]                       put a file up for receiving (06 default, 08, 09 = expired EB11)\n"
    "  answer NAME [REFUSED] [YYYYMMDD]          answer a sent EB13 with EB14, EB21 with EB22\n"
    "  sent NAME YYYYMMDD ORGCODE RECORDS [STATUS]  record a file as sent earlier (send status, 8 default)\n"
    "  status NAME STATUS [MESSAGE]              give the last send of NAME a send status (0-11, 77)\n"
    "  cancel-period DAYS                        a sent file can be cancelled up to DAYS after its date\n"
    "  limit MONTHLY [BILLED]                    set the monthly limit and the billed amount\n"
    "  notice TEXT                               add a notice\n"
    "  inject FUNCTION STATUS MESSAGE            the next call of FUNCTION fails so\n"
    "  hold FUNCTION [SECONDS]                   the next call of FUNCTION waits until released (30 s at most)\n"
    "  release FUNCTION                          let a held call of FUNCTION answer\n"
    "  account BANK ACCOUNT HOLDER [CODE] [KIND] an account for the additional service (code 0000; KIND 2, 3\n"
    "                                            or 4 sets the code of that request kind only)\n"
    "  calls                                     print the module calls made so far\n";

// The folder of the module library, whose settings the tool shares: in a build the library folder beside
// the programs' folder, installed the package's library folder.
QString libraryFolder()
{
    // Uses the library built beside the programs when it is there, else the installed package's
    // library. Only its folder is returned.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString built = programFolder + QStringLiteral("/" KFTC_CENTRE_LIBRARY_FROM_TOOL);
    const QString library = norva::besideOrInstalled(
        built, norva::packageFolder(programFolder, QStringLiteral(NORVA_LIBRARY_FROM_BINDIR)),
        QStringLiteral(KFTC_CENTRE_LIBRARY));
    return QFileInfo(library).absolutePath();
}

QString usage()
{
    const QString file = centreSettingsFile(libraryFolder());
    // When no settings file exists, the usage text shows the default folder that centreFolderOf
    // falls back to.
    const QString settings = file.isEmpty() ? QStringLiteral("none; the centre folder is ") + centreFolderOf(file) : file;
    return QStringLiteral(
               "kftc-centre prepares the KFTC test centre, a folder that plays KFTC for training and tests: files\n"
               "to receive, answers to sent files, send statuses, limits, notices, accounts and injected failures.\n"
               "\n"
               "usage: kftc-centre [--centre DIR] COMMAND ...\n"
               "       kftc-centre --help | --version\n"
               "  The centre folder is DIR, else [Centre] Folder of the settings file: $NORVA_KFTC_CENTRE_INI, else\n"
               "  kftc-test-centre.ini beside the centre's module library, else\n"
               "  /etc/norvafilemanager/kftc-test-centre.ini; without one, ~/.local/share/NorvaFileManager/kftc-centre.\n"
               "  The folder is made when missing.\n"
               "  settings file: %1\n")
               .arg(settings) +
           QString::fromLatin1(kCommands);
}

// Every error path returns 1 through this, adding a newline only when the message lacks one.
int fail(const QString &message)
{
    std::fprintf(stderr, "kftc-centre: %s", message.toLocal8Bit().constData());
    if (!message.endsWith(u'\n'))
        std::fputc('\n', stderr);
    return 1;
}

int print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    // The flush result is checked so a closed or full output reports an error and exits with 1
    // instead of 0.
    if (std::fflush(stdout) != 0)
        return fail(QStringLiteral("cannot write the output: ") + QString::fromLocal8Bit(std::strerror(errno)));
    return 0;
}

QString arg(const QStringList &args, int index, const QString &fallback = {})
{
    // Missing optional arguments take the fallback, so callers can supply defaults such as 06 or
    // 8.
    return index < args.size() ? args[index] : fallback;
}

int done(const QString &error)
{
    // Helpers such as offerFile report failure as a non-empty error text. An empty text means
    // success.
    return error.isEmpty() ? 0 : fail(error);
}

int written(bool ok, const QString &what)
{
    return ok ? 0 : fail(QStringLiteral("cannot write ") + what);
}

std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Empty or non-numeric text gives nullopt, so callers can tell a bad value from a real 0.
    return ok ? std::optional<int>(value) : std::nullopt;
}

// NAME YYYYMMDD ORGCODE RECORDS: a sound file of that name, or an error.
std::optional<QByteArray> builtFile(const QStringList &args, QString *error)
{
    // Reads args[1] to args[4] without bounds checks. run only calls this after confirming at
    // least five arguments.
    const QString name = args[1];
    const QDate date = QDate::fromString(args[2], QStringLiteral("yyyyMMdd"));
    const std::optional<int> records = number(args[4]);
    // Zero records is allowed, so a file with only header and trailer can be built.
    if (!isCmsFileName(name) || !date.isValid() || !records || *records < 0) {
        *error = QStringLiteral("bad name, date or record count: ") + args.mid(1, 4).join(u' ');
        return std::nullopt;
    }
    return buildFile(name, date, args[3], *records);
}

int run(CentreFolder &centre, const QStringList &args)
{
    const QString command = arg(args, 0);
    QString error;
    // main has already prepared the folder before run, so there is nothing left to do.
    if (command == u"prepare")
        return 0;  // prepared by the caller already
    // build needs a sixth argument, the output file. sample and sent need only NAME to RECORDS.
    if ((command == u"build" && args.size() >= 6) || ((command == u"sample" || command == u"sent") && args.size() >= 5)) {
        const auto bytes = builtFile(args, &error);
        if (!bytes)
            return fail(error);
        if (command == u"build")
            return done(norva::writeFileSafely(args[5], *bytes).error);
        if (command == u"sample")
            return done(offerFile(centre, args[1], *bytes, arg(args, 5, QStringLiteral("06"))));
        // With no status given, the file is recorded as accepted (8).
        const std::optional<int> status = number(arg(args, 5, QStringLiteral("8")));
        return status ? done(recordSentFile(centre, args[1], *bytes, *status)) : fail(QStringLiteral("bad status"));
    }
    if (command == u"offer" && args.size() >= 2) {
        QFile in(args[1]);
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read ") + args[1]);
        // The file is offered under its own base name, with status 06 unless one is given.
        return done(offerFile(centre, QFileInfo(args[1]).fileName(), in.readAll(), arg(args, 2, QStringLiteral("06"))));
    }
    if (command == u"answer" && args.size() >= 2) {
        // The refused count defaults to 0, and an empty date is passed when none is given.
        const std::optional<int> refused = number(arg(args, 2, QStringLiteral("0")));
        return refused ? done(answerSentFile(centre, args[1], arg(args, 3), *refused)) : fail(QStringLiteral("bad count"));
    }
    if (command == u"status" && args.size() >= 3) {
        const std::optional<int> status = number(args[2]);
        // Everything after the status is joined with spaces into the message.
        return status ? done(setSendStatus(centre, args[1], *status, args.mid(3).join(u' ')))
                      : fail(QStringLiteral("bad status: ") + args[2]);
    }
    if (command == u"cancel-period" && args.size() >= 2) {
        const std::optional<int> days = number(args[1]);
        if (!days || *days < 0)
            return fail(QStringLiteral("bad number of days: ") + args[1]);
        return written(centre.setCancelDays(*days), QStringLiteral("the settings"));
    }
    // Without a second argument, the current billed amount is written back, so only the monthly
    // limit changes.
    if (command == u"limit" && args.size() >= 2)
        return written(centre.setLimit(args[1].toLongLong(), arg(args, 2, QString::number(centre.billedAmount())).toLongLong()),
                       QStringLiteral("the limit"));
    if (command == u"notice" && args.size() >= 2)
        return written(centre.addNotice(args.mid(1).join(u' ')), QStringLiteral("the notices"));
    if (command == u"inject" && args.size() >= 4) {
        const std::optional<int> status = number(args[2]);
        // Status 0 is what CallResult uses for success, so an injected failure must be non-zero.
        // The name must start with CP_ and pass isPlainName.
        if (!args[1].startsWith(QStringLiteral("CP_")) || !CentreFolder::isPlainName(args[1]) || !status || *status == 0)
            return fail(QStringLiteral("bad function or status: ") + args[1] + u' ' + args[2]);
        return written(centre.injectFailure(args[1], {static_cast<qint16>(*status), args.mid(3).join(u' ')}), args[1]);
    }
    if ((command == u"hold" || command == u"release") && args.size() >= 2) {
        if (!args[1].startsWith(QStringLiteral("CP_")) || !CentreFolder::isPlainName(args[1]))
            return fail(QStringLiteral("bad function: ") + args[1]);
        if (command == u"release")
            return written(centre.release(args[1]), args[1]);
        // A missing second argument means 30 seconds, so the error text below, which reads
        // args[2], is only reached when that argument was given.
        const std::optional<int> seconds = number(arg(args, 2, QStringLiteral("30")));
        if (!seconds || *seconds <= 0)
            return fail(QStringLiteral("bad number of seconds: ") + args[2]);
        return written(centre.holdNext(args[1], *seconds), args[1]);
    }
    if (command == u"account" && args.size() >= 4) {
        // The request kind is optional. Without one, char(0) is passed so the code is set for
        // every kind.
        const QString kind = arg(args, 5);
        if (!kind.isEmpty() && kind != u"2" && kind != u"3" && kind != u"4")
            return fail(QStringLiteral("request kind must be 2, 3 or 4: ") + kind);
        if (!centre.saveAccount(args[1], args[2], args[3], arg(args, 4, QStringLiteral("0000")),
                                kind.isEmpty() ? char(0) : kind[0].toLatin1()))
            return fail(QStringLiteral("bank and account must be digits (and -): ") + args[1] + u' ' + args[2]);
        return 0;
    }
    if (command == u"calls") {
        QString calls;
        for (const QString &call : centre.calls())
            calls += call + u'\n';
        return print(calls);
    }
    // An unknown command or too few arguments prints the usage to stderr and exits with 1.
    return fail(usage());
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Help and version are checked before --centre, so they work only as the first argument.
    if (args.value(0) == u"--help" || args.value(0) == u"-h")
        return print(usage());
    if (args.value(0) == u"--version")
        return norva::printVersion(QStringLiteral("kftc-centre"));
    QString folder;
    // An explicit --centre folder skips the settings search entirely.
    if (args.size() >= 2 && args[0] == u"--centre") {
        folder = args[1];
        args = args.mid(2);
    } else {
        folder = centreFolderOf(centreSettingsFile(libraryFolder()));
    }
    // An empty folder or no command left after --centre prints the usage.
    if (folder.isEmpty() || args.isEmpty())
        return fail(usage());
    CentreFolder centre(folder);
    QString error;
    // Preparing here creates the folder when it is missing, before any command runs.
    if (!centre.prepare(&error))
        return fail(error);
    return run(centre, args);
}
