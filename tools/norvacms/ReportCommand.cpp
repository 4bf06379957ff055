// norvacms report: a month's debit and registration results as CSV and SVG, from the files the program keeps.
#include "CliText.h"
#include "Commands.h"

#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/MonthlyReportFiles.h"
#include "config/ConfigStore.h"
#include "config/SavedText.h"
#include "config/SessionState.h"
#include "platform/PlainName.h"
#include "platform/PlatformPaths.h"
#include "platform/SafeWrite.h"
#include "shell/Startup.h"

#include <QDate>
#include <QDir>

namespace norvacms {

using namespace norva;

namespace {

// A month is six characters that form a valid date with day 01: 202402 passes, while 202413 and
// 2024-2 fail.
bool isMonth(const QString &text)
{
    return text.size() == 6 && QDate::fromString(text + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid();
}

}  // namespace

// Checks the month and the login ID before any folder is read, then collects the month's results
// and writes a CSV and an SVG under one base name. Skipped inputs and failed writes lower the
// status to kProblems but never stop the other file from being written.
int writeMonthReport(const CliArguments &arguments, Output output)
{
    if (!isMonth(arguments.month))
        return usageError(output.err, text::reportNeedsMonth());
    const PlatformPaths paths = PlatformPaths::fromEnvironment();
    SessionState session;
    ConfigStore config(paths, session);
    // Loads the saved folder settings into the session, which CmsFolders reads below, so this must
    // come first.
    ReadFolderSettings(config, session);
    // The ID the program saved at its last login, unless another is named.
    session.LoginId = arguments.loginId.isEmpty()
                          ? DecodeSavedText(config.userSettings().value(QStringLiteral("norvafilemanager"),
                                                                        QStringLiteral("saveid"), QStringLiteral("id")))
                          : arguments.loginId;
    if (session.LoginId.isEmpty())
        return usageError(output.err, text::reportNoLoginId());
    // An ID that isPlainName rejects is refused as a usage error before it reaches the folder
    // lookup.
    if (!isPlainName(session.LoginId))
        return usageError(output.err, notPlainNameMessage(QStringLiteral("로그인 ID"), session.LoginId));
    const MonthlyResults results = CollectMonthlyResults(CmsFolders(config.SystemDriveRoot(), session),
                                                         arguments.month.left(4).toInt(), arguments.month.mid(4).toInt());
    int status = kPassed;
    // Each skipped input is reported, yet the report is still written from what was collected.
    for (const QString &problem : results.skipped) {
        output.err << text::reportSkipped(problem) << '\n';
        status = kProblems;
    }
    // With no output folder named, files go to the current folder; a named folder is not created
    // here.
    const QDir folder(arguments.output.isEmpty() ? QDir::currentPath() : arguments.output);
    const QString base = folder.filePath(monthlyReportBaseName(results));
    // Both files share the base name and differ only in extension; a failure writing one does not
    // keep the other from being tried.
    for (const auto &[path, bytes] : {std::pair{base + QStringLiteral(".csv"), monthlyCsv(results)},
                                      std::pair{base + QStringLiteral(".svg"), monthlyChartsSvg(results)}}) {
        if (const WriteResult written = writeFileSafely(path, bytes); !written) {
            output.err << text::reportNotWritten(path, written.error) << '\n';
            status = kProblems;
        } else {
            output.out << text::reportWritten(path) << '\n';
        }
    }
    return status;
}

}  // namespace norvacms
