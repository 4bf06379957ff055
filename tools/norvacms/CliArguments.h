#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace norvacms {

// Exit statuses: every file passed, a file had a problem (or could not be read), the command line was wrong.
enum ExitStatus { kPassed = 0, kProblems = 1, kUsageError = 2 };

// The options a command may take; each command names its own in the command table (Commands.cpp).
enum Option : unsigned {
    kJsonOption = 1u << 0,    // --json
    kOrgOption = 1u << 1,     // --org CODE
    kOutputOption = 1u << 2,  // -o, --output OUT
};

struct CommandSpec;

struct CliArguments {
    const CommandSpec *command = nullptr;  // none for the program's own --help and --version
    QStringList files;  // "-" stands for standard input
    bool json = false;
    bool help = false;
    bool version = false;
    QString orgCode;
    QString output;  // "-" stands for standard output
};

// The parsed command line (without the program name), or the usage error's text.
struct ParsedArguments {
    std::optional<CliArguments> arguments;
    QString error;
};
ParsedArguments parseArguments(const QStringList &words);

}  // namespace norvacms
