/*
 * Holds the table of commands and the lookups over it: commands() hands out every row,
 * commandNamed() finds one row by its exact name, and the two helpers give every command the same
 * form for a usage error and for JSON output.
 */
#include "Commands.h"

#include "CliText.h"

#include <QJsonDocument>

#include <algorithm>
#include <array>

namespace norvacms {
namespace {

const std::array kCommands{
    CommandSpec{u"inspect", kJsonOption, text::inspectHelp, inspectFiles},
    CommandSpec{u"validate", kJsonOption | kOrgOption, text::validateHelp, validateFiles},
    CommandSpec{u"workbook", kOrgOption | kOutputOption, text::workbookHelp, writeWorkbook},
    CommandSpec{u"receive", kCredentialsOption | kNoFiles, text::receiveHelp, receiveFiles},
    CommandSpec{u"report", kMonthOption | kIdOption | kOutputOption | kNoFiles, text::reportHelp, writeMonthReport},
};

}  // namespace

std::span<const CommandSpec> commands()
{
    return kCommands;
}

const CommandSpec *commandNamed(const QString &name)
{
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&name](const CommandSpec &command) { return name == command.name; });
    // A name matching no row, an empty one included, gives nullptr, so callers must check before
    // using the row.
    return found == kCommands.end() ? nullptr : &*found;
}

int usageError(QTextStream &err, const QString &error)
{
    err << "norvacms: " << error << '\n' << text::seeHelp() << '\n';
    return kUsageError;
}

void printJson(QTextStream &out, const QJsonArray &array)
{
    // toJson yields UTF-8 bytes, and decoding them before the stream writes them keeps Korean
    // field names intact.
    out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

}  // namespace norvacms
