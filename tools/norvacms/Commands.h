#pragma once

#include "CliArguments.h"

#include <QJsonArray>
#include <QTextStream>

namespace norvacms {

struct Output {
    QTextStream &out;
    QTextStream &err;
};

// Each returns the exit status (ExitStatus).
int inspectFiles(const CliArguments &arguments, Output output);
int validateFiles(const CliArguments &arguments, Output output);
int writeWorkbook(const CliArguments &arguments, Output output);

// Prints a JSON array as UTF-8 text.
void printJson(QTextStream &out, const QJsonArray &array);

}  // namespace norvacms
