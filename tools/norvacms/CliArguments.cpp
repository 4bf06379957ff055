#include "CliArguments.h"

#include "CliText.h"

namespace norvacms {
namespace {

std::optional<Command> commandNamed(const QString &word)
{
    if (word == u"inspect")
        return Command::Inspect;
    if (word == u"validate")
        return Command::Validate;
    if (word == u"workbook")
        return Command::Workbook;
    return std::nullopt;
}

bool takesJson(Command command)
{
    return command == Command::Inspect || command == Command::Validate;
}

// Where an option that takes a value keeps it; nullptr for words that are no such option of the command.
QString *valueOf(const QString &word, CliArguments &arguments)
{
    if (word == u"--org" && arguments.command != Command::Inspect)
        return &arguments.orgCode;
    if ((word == u"-o" || word == u"--output") && arguments.command == Command::Workbook)
        return &arguments.output;
    return nullptr;
}

}  // namespace

ParsedArguments parseArguments(const QStringList &words)
{
    CliArguments arguments;
    if (words.isEmpty())
        return {std::nullopt, text::noCommand()};
    if (words[0] == u"--help" || words[0] == u"-h") {
        arguments.help = true;
        return {arguments, {}};
    }
    const std::optional<Command> command = commandNamed(words[0]);
    if (!command)
        return {std::nullopt, text::unknownCommand(words[0])};
    arguments.command = *command;
    bool onlyFiles = false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &word = words[i];
        if (onlyFiles || !word.startsWith(u'-') || word == u"-") {
            arguments.files << word;
        } else if (word == u"--") {
            onlyFiles = true;
        } else if (word == u"--help" || word == u"-h") {
            arguments.help = true;
        } else if (word == u"--json" && takesJson(arguments.command)) {
            arguments.json = true;
        } else if (QString *value = valueOf(word, arguments)) {
            if (i + 1 >= words.size())
                return {std::nullopt, text::missingValue(word)};
            *value = words[++i];
        } else {
            return {std::nullopt, text::unknownOption(word)};
        }
    }
    if (arguments.help)
        return {arguments, {}};
    if (arguments.files.isEmpty())
        return {std::nullopt, text::noFiles()};
    if (arguments.command == Command::Workbook) {
        if (arguments.files.size() != 1)
            return {std::nullopt, text::oneWorkbookFile()};
        if (arguments.orgCode.trimmed().isEmpty())
            return {std::nullopt, text::workbookNeedsOrg()};
    }
    return {arguments, {}};
}

}  // namespace norvacms
