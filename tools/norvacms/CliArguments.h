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
    kCredentialsOption = 1u << 3,  // --credentials FILE
    kMonthOption = 1u << 4,        // --month YYYYMM
    kIdOption = 1u << 5,           // --id ID
    kNoFiles = 1u << 6,            // the command takes no files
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
    QString credentials;  // receive: the file with the account's ID and password
    QString month;        // report: YYYYMM
    QString loginId;      // report: whose folders
};

// The parsed command line (without the program name), or the usage error's text.
struct ParsedArguments {
    std::optional<CliArguments> arguments;
    QString error;
};
ParsedArguments parseArguments(const QStringList &words);

}  // namespace norvacms
