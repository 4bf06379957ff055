#include "BatchSeams.h"
#include "CliText.h"
#include "Commands.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/Eb11Workbook.h"
#include "config/SessionState.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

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

// Moves the written workbook to `target`, replacing an older file of that name. Empty on success, else the
// reason.
QString moveTo(const QString &written, const QString &target)
{
    if (QFileInfo(target).isDir())
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    QFile::remove(target);
    QFile file(written);
    return file.rename(target) ? QString() : file.errorString();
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

}  // namespace

int writeWorkbook(const CliArguments &arguments, Output output)
{
    if (arguments.files.size() != 1)
        return usageError(output.err, text::oneWorkbookFile());
    if (arguments.orgCode.trimmed().isEmpty())
        return usageError(output.err, text::workbookNeedsOrg());
    const QString path = arguments.files.front();
    const QString name = QFileInfo(path).fileName();
    if (!isCmsFileName(name, CmsFileType::EB11)) {
        output.err << text::about(path, text::notEb11File()) << '\n';
        return kProblems;
    }
    // Only whether it opens: the workbook routine reads the file itself.
    QFile probe;
    if (const QString reason = openRegularFile(probe, path); !reason.isEmpty()) {
        output.err << text::about(path, text::unreadable(reason)) << '\n';
        return kProblems;
    }
    // The workbook is written beside its target first, so that moving it there is a rename; one for standard
    // output goes through the temporary folder.
    const bool toStandardOutput = arguments.output == u"-";
    const QString targetFolder = toStandardOutput          ? QDir::tempPath()
                                 : arguments.output.isEmpty() ? QDir::currentPath()
                                                              : QFileInfo(arguments.output).absolutePath();
    QTemporaryDir work(targetFolder + QStringLiteral("/.norvacms-XXXXXX"));
    if (!work.isValid()) {
        output.err << text::about(targetFolder, text::workbookFailed(work.errorString())) << '\n';
        return kProblems;
    }
    SessionState session;
    session.ExcelFolder = work.path();
    session.OrgCode = arguments.orgCode;
    CapturePrompt prompt;
    BatchAppControl appControl;
    SystemClock clock;
    NoLauncher launcher;
    const QString excel = work.path() + QStringLiteral("/excel");
    const bool exported = Eb11Workbook({session, prompt, appControl, clock, launcher}).ExportEb11Workbook(path, name);
    const QFileInfoList written = QDir(excel).entryInfoList(QDir::Files);
    if (!exported || written.size() != 1) {
        output.err << text::about(excel, text::workbookFailed({})) << '\n';
        return kProblems;
    }
    const QString target = toStandardOutput             ? QStringLiteral("-")
                           : arguments.output.isEmpty() ? QDir(targetFolder).filePath(written.front().fileName())
                                                        : arguments.output;
    const QString failure = toStandardOutput ? copyTo(output.out, written.front().filePath())
                                             : moveTo(written.front().filePath(), target);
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
