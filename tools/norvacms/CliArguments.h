#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace norvacms {

// Exit statuses: every file passed, a file had a problem (or could not be read), the command line was wrong.
enum ExitStatus { kPassed = 0, kProblems = 1, kUsageError = 2 };

enum class Command { None, Inspect, Validate, Workbook };

struct CliArguments {
    Command command = Command::None;
    QStringList files;
    bool json = false;
    bool help = false;
    QString orgCode;
    QString output;
};

// The parsed command line (without the program name), or the usage error's text.
struct ParsedArguments {
    std::optional<CliArguments> arguments;
    QString error;
};
ParsedArguments parseArguments(const QStringList &words);

}  // namespace norvacms
