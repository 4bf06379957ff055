#include "CliArguments.h"
#include "CliText.h"
#include "Commands.h"

#include "platform/ProgramVersion.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cstdio>

namespace norvacms {
namespace {

int run(const QStringList &words, Output output)
{
    const ParsedArguments parsed = parseArguments(words);
    if (!parsed.arguments)
        return usageError(output.err, parsed.error);
    const CliArguments &arguments = *parsed.arguments;
    if (arguments.version) {
        output.out << norva::versionText(QStringLiteral("norvacms"));
        return kPassed;
    }
    if (arguments.help) {
        output.out << (arguments.command ? arguments.command->help() : text::mainHelp());
        return kPassed;
    }
    return arguments.command->run(arguments, output);
}

// A full disk or a closed pipe must not pass for success: what could not be written is a failure.
int finish(int status, Output output)
{
    output.out.flush();
    // The workbook goes to standard output past the text stream's own buffer.
    auto *device = qobject_cast<QFileDevice *>(output.out.device());
    const bool written = output.out.status() == QTextStream::Ok && (!device || device->flush()) &&
                         std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written)
        return status;
    output.err << "norvacms: " << text::cannotWriteOutput(output.out.device()->errorString()) << '\n';
    return kProblems;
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
    const norvacms::Output output{out, err};
    return norvacms::finish(norvacms::run(app.arguments().mid(1), output), output);
}
