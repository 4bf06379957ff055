#include "CliText.h"
#include "Commands.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/Eb11Workbook.h"
#include "config/SessionState.h"
#include "platform/AppControl.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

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

class BatchAppControl final : public AppControl {
public:
    void pumpEvents() override {}
    void wait(int milliseconds) override { QThread::msleep(milliseconds); }

protected:
    void endProgramNow() override { std::exit(kProblems); }
};

class NoLauncher final : public Launcher {
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool openWithDefaultHandler(const QString &) override { return false; }
};

// Moves the written workbook to `target`, replacing an older file of that name.
bool moveTo(const QString &written, const QString &target)
{
    if (QFileInfo(target).isDir())
        return false;
    QFile::remove(target);
    return QFile::rename(written, target);
}

}  // namespace

int writeWorkbook(const CliArguments &arguments, Output output)
{
    const QString path = arguments.files.front();
    const QString name = QFileInfo(path).fileName();
    if (!isCmsFileName(name, CmsFileType::EB11)) {
        output.err << text::notEb11File(path) << '\n';
        return kProblems;
    }
    // Only whether it opens: the workbook routine reads the file itself.
    if (QFile probe; !openRegularFile(probe, path).isEmpty()) {
        output.err << text::unreadable(path) << '\n';
        return kProblems;
    }
    // The workbook is written beside its target first, so that moving it there is a rename.
    const QString targetFolder =
        arguments.output.isEmpty() ? QDir::currentPath() : QFileInfo(arguments.output).absolutePath();
    QTemporaryDir work(targetFolder + QStringLiteral("/.norvacms-XXXXXX"));
    SessionState session;
    session.ExcelFolder = work.path();
    session.OrgCode = arguments.orgCode;
    CapturePrompt prompt;
    BatchAppControl appControl;
    SystemClock clock;
    NoLauncher launcher;
    Eb11Workbook workbook({session, prompt, appControl, clock, launcher});
    if (!work.isValid() || !workbook.ExportEb11Workbook(path, name)) {
        output.err << text::workbookFailed(arguments.output.isEmpty() ? targetFolder : arguments.output) << '\n';
        return kProblems;
    }
    const QFileInfoList written = QDir(work.path() + QStringLiteral("/excel")).entryInfoList(QDir::Files);
    if (written.size() != 1) {
        output.err << text::workbookFailed(targetFolder) << '\n';
        return kProblems;
    }
    const QString target = arguments.output.isEmpty() ? QDir(targetFolder).filePath(written.front().fileName())
                                                      : arguments.output;
    if (!moveTo(written.front().filePath(), target)) {
        output.err << text::workbookFailed(target) << '\n';
        return kProblems;
    }
    output.out << text::workbookWritten(target, prompt.completion) << '\n';
    if (prompt.stopReason.isEmpty())
        return kPassed;
    output.err << text::workbookStopped(prompt.stopReason) << '\n';
    return kProblems;
}

}  // namespace norvacms
