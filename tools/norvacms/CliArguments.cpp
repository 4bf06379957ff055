/*
 * Turns the words after the program name into CliArguments for one command from the command table.
 * The first word is the program's own --help or --version, or a command name; later words are
 * files, flags or options with values, each allowed only by the command's option bits. The
 * kNoFiles bit then decides whether files are required or forbidden, and each failure returns no
 * arguments with a usage message.
 */
#include "CliArguments.h"

#include "CliText.h"
#include "Commands.h"

namespace norvacms {
namespace {

// Where an option that takes a value keeps it; nullptr for words that are no such option of the command.
QString *valueOf(const QString &word, CliArguments &arguments)
{
    // Options outside the command's bits give nullptr, so they are reported as unknown.
    const unsigned options = arguments.command->options;
    if (word == u"--org" && (options & kOrgOption))
        return &arguments.orgCode;
    if ((word == u"-o" || word == u"--output") && (options & kOutputOption))
        return &arguments.output;
    if (word == u"--credentials" && (options & kCredentialsOption))
        return &arguments.credentials;
    if (word == u"--month" && (options & kMonthOption))
        return &arguments.month;
    if (word == u"--id" && (options & kIdOption))
        return &arguments.loginId;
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
    if (words[0] == u"--version") {
        arguments.version = true;
        return {arguments, {}};
    }
    arguments.command = commandNamed(words[0]);
    if (!arguments.command)
        return {std::nullopt, text::unknownCommand(words[0])};
    bool onlyFiles = false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &word = words[i];
        // A lone - is standard input and counts as a file; after --, even dashed words are files.
        if (onlyFiles || !word.startsWith(u'-') || word == u"-") {
            arguments.files << word;
        } else if (word == u"--") {
            onlyFiles = true;
        } else if (word == u"--help" || word == u"-h") {
            arguments.help = true;
        } else if (word == u"--json" && (arguments.command->options & kJsonOption)) {
            arguments.json = true;
        } else if (QString *value = valueOf(word, arguments)) {
            // The next word is taken whatever it is, so --org --json sets the code to --json.
            if (i + 1 >= words.size())
                return {std::nullopt, text::missingValue(word)};
            *value = words[++i];
        } else {
            return {std::nullopt, text::unknownOption(word)};
        }
    }
    const bool takesFiles = !(arguments.command->options & kNoFiles);
    if (!takesFiles && !arguments.files.isEmpty())
        return {std::nullopt, text::noFilesTaken(words[0])};
    // --help lifts the need for files, so a command followed only by --help parses.
    if (takesFiles && !arguments.help && arguments.files.isEmpty())
        return {std::nullopt, text::noFiles()};
    return {arguments, {}};
}

}  // namespace norvacms
