#include "CliArguments.h"
#include "CliText.h"
#include "Commands.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace norvacms {

void printJson(QTextStream &out, const QJsonArray &array)
{
    out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

namespace {

QString helpOf(Command command)
{
    switch (command) {
    case Command::Inspect:
        return text::inspectHelp();
    case Command::Validate:
        return text::validateHelp();
    case Command::Workbook:
        return text::workbookHelp();
    case Command::None:
        break;
    }
    return text::mainHelp();
}

int run(const QStringList &words, Output output)
{
    const ParsedArguments parsed = parseArguments(words);
    if (!parsed.arguments) {
        output.err << "norvacms: " << parsed.error << '\n' << text::seeHelp();
        return kUsageError;
    }
    const CliArguments &arguments = *parsed.arguments;
    if (arguments.help) {
        output.out << helpOf(arguments.command);
        return kPassed;
    }
    switch (arguments.command) {
    case Command::Inspect:
        return inspectFiles(arguments, output);
    case Command::Validate:
        return validateFiles(arguments, output);
    case Command::Workbook:
        return writeWorkbook(arguments, output);
    case Command::None:
        break;
    }
    return kUsageError;
}

}  // namespace
}  // namespace norvacms

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    return norvacms::run(app.arguments().mid(1), {out, err});
}
