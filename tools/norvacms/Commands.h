#pragma once

#include "CliArguments.h"

#include <QJsonArray>
#include <QTextStream>

#include <span>

namespace norvacms {

struct Output {
    QTextStream &out;
    QTextStream &err;
};

// One command of norvacms. A new command is one more row of the table in Commands.cpp.
struct CommandSpec {
    const char16_t *name;
    unsigned options;  // Option flags
    QString (*help)();
    // Returns the exit status (ExitStatus). Checks what the parser cannot (how many files, required options)
    // and reports a wrong command line through usageError.
    int (*run)(const CliArguments &arguments, Output output);
};

std::span<const CommandSpec> commands();
const CommandSpec *commandNamed(const QString &name);

int inspectFiles(const CliArguments &arguments, Output output);
int validateFiles(const CliArguments &arguments, Output output);
int writeWorkbook(const CliArguments &arguments, Output output);
int receiveFiles(const CliArguments &arguments, Output output);
int writeMonthReport(const CliArguments &arguments, Output output);

// Prints "norvacms: " + the error and where help is, and returns kUsageError.
int usageError(QTextStream &err, const QString &error);
// Prints a JSON array as UTF-8 text.
void printJson(QTextStream &out, const QJsonArray &array);

}  // namespace norvacms
