#include "BatchSeams.h"
#include "CliText.h"
#include "Commands.h"
#include "InputFile.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/Eb11Workbook.h"
#include "config/SessionState.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace norvacms {
namespace {

using namespace norva;

// Keeps what the workbook routine tells the user; its question to open the workbook is answered no.
class CapturePrompt final : public Prompt {
public:
    void inform(const QString &text, const QString &) override { stopReason = text; }
    bool ask(const QString &text, const QString &) override
    {
        completion = text.section(u'\n', 0, 0);
        return false;
    }
    bool askDefaultNo(const QString &text, const QString &title) override { return ask(text, title); }

    QString stopReason;
    QString completion;
};

// Copies the written workbook into an open device, a pipe or anything else that is no regular file.
QString streamInto(const QString &written, const QString &target)
{
    QFile in(written);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    // A pipe waits here for its reader, as any program writing into it would.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    constexpr qint64 kChunk = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return chunk.isEmpty() ? in.errorString() : out.errorString();
    }
    return out.flush() ? QString() : out.errorString();
}

// Puts the written workbook where the user named it, never deleting what is there: a regular file is
// replaced by a rename, a link is followed and the file it leads to written safely, a device or a pipe
// gets the bytes as a stream, a folder is refused. Empty on success, else the reason.
QString deliverTo(const QString &written, const QString &target)
{
    const std::filesystem::path path(QFile::encodeName(target).toStdString());
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status))
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return streamInto(written, target);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        // The file the link leads to, through every link on the way (made when the last one leads nowhere
        // yet); the links stay links.
        std::filesystem::path real = path;
        for (int hops = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(real, error)); ++hops) {
            const std::filesystem::path next = std::filesystem::read_symlink(real, error);
            if (error || hops == 40)
                return QString::fromLocal8Bit(std::strerror(error ? error.value() : ELOOP));
            real = next.is_absolute() ? next : real.parent_path() / next;
        }
        return copyFileSafely(written, QFile::decodeName(real.c_str())).error;
    }
    std::filesystem::rename(QFile::encodeName(written).toStdString(), path, error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

// Streams the workbook to standard output; the program's last check of standard output reports a failure.
QString copyTo(QTextStream &out, const QString &written)
{
    QFile in(written);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    out.flush();
    QIODevice &device = *out.device();
    constexpr qint64 kChunk = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (device.write(chunk) != chunk.size())
            return device.errorString();
    }
    return {};
}

// Copies what `in` holds to a new file at `target`. Empty on success, else the reason.
QString copyToFile(QIODevice &in, const QString &target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return out.errorString();
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), kChunk);
        if (got < 0)
            return in.errorString();
        if (got == 0)
            break;
        if (out.write(chunk.constData(), got) != got)
            return out.errorString();
    }
    return out.flush() ? QString() : out.errorString();
}

}  // namespace

int writeWorkbook(const CliArguments &arguments, Output output)
{
    if (arguments.files.size() != 1)
        return usageError(output.err, text::oneWorkbookFile());
    if (arguments.orgCode.trimmed().isEmpty())
        return usageError(output.err, text::workbookNeedsOrg());
    const QString path = arguments.files.front();
    // Whether it opens, and the name the checks go by (for standard input, the header's).
    InputFile input(path);
    if (!input.isOpen()) {
        output.err << text::about(path, text::unreadable(input.reason())) << '\n';
        return kProblems;
    }
    const QString name = input.name();
    if (!isCmsFileName(name, CmsFileType::EB11)) {
        output.err << text::about(path, text::notEb11File()) << '\n';
        return kProblems;
    }
    // The workbook is written beside its target first, so that moving it there is a rename; one for standard
    // output, a device, a pipe or a link goes through the temporary folder (it is copied there, not renamed).
    const bool toStandardOutput = arguments.output == u"-";
    const QString targetFolder = toStandardOutput          ? QDir::tempPath()
                                 : arguments.output.isEmpty() ? QDir::currentPath()
                                                              : QFileInfo(arguments.output).absolutePath();
    const QFileInfo named(arguments.output);
    const bool copiedThere = named.isSymLink() || (named.exists() && !named.isFile() && !named.isDir());
    const QString workFolder = copiedThere ? QDir::tempPath() : targetFolder;
    QTemporaryDir work(workFolder + QStringLiteral("/.norvacms-XXXXXX"));
    if (!work.isValid()) {
        output.err << text::about(workFolder, text::workbookFailed(work.errorString())) << '\n';
        return kProblems;
    }
    // The workbook routine reads a file by its path: standard input is kept under the header's name first.
    QString source = path;
    if (InputFile::isStandardInput(path)) {
        source = work.path() + u'/' + name;
        if (const QString failure = copyToFile(input.device(), source); !failure.isEmpty()) {
            output.err << text::about(path, text::workbookFailed(failure)) << '\n';
            return kProblems;
        }
    }
    SessionState session;
    session.ExcelFolder = work.path();
    session.OrgCode = arguments.orgCode;
    CapturePrompt prompt;
    BatchAppControl appControl;
    SystemClock clock;
    NoLauncher launcher;
    const QString excel = work.path() + QStringLiteral("/excel");
    const bool exported = Eb11Workbook({session, prompt, appControl, clock, launcher}).ExportEb11Workbook(source, name);
    const QFileInfoList written = QDir(excel).entryInfoList(QDir::Files);
    if (!exported || written.size() != 1) {
        output.err << text::about(excel, text::workbookFailed({})) << '\n';
        return kProblems;
    }
    const QString target = toStandardOutput             ? QStringLiteral("-")
                           : arguments.output.isEmpty() ? QDir(targetFolder).filePath(written.front().fileName())
                                                        : arguments.output;
    const QString failure = toStandardOutput ? copyTo(output.out, written.front().filePath())
                                             : deliverTo(written.front().filePath(), target);
    if (!failure.isEmpty()) {
        output.err << text::about(target, text::workbookFailed(failure)) << '\n';
        return kProblems;
    }
    // With the workbook on standard output, what is said about it goes to the error stream.
    (toStandardOutput ? output.err : output.out) << text::workbookWritten(target, prompt.completion) << '\n';
    if (prompt.stopReason.isEmpty())
        return kPassed;
    output.err << text::workbookStopped(prompt.stopReason) << '\n';
    return kProblems;
}

}  // namespace norvacms
