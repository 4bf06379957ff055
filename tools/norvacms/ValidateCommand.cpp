/*
 * Runs validateCmsFile over each named file and reports one outcome per file, as text or as a
 * single JSON array. outcomeOf opens the file, decides among the four statuses in a fixed order of
 * checks, and keeps the verdict only for files that were checked. printText and jsonOf render an
 * outcome, and validateFiles gathers them and folds them into one exit status.
 */
#include "CliText.h"
#include "Commands.h"
#include "InputFile.h"

#include "cmsfiles/CmsFileValidation.h"
#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsValidationText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace norvacms {
namespace {

using namespace norva;

// Maps each problem kind to its stable JSON key; Totals, and any value outside the listed cases,
// falls through to "totals", so every path returns a key.
QString kindKey(CmsProblemKind kind)
{
    switch (kind) {
    case CmsProblemKind::Size:
        return QStringLiteral("size");
    case CmsProblemKind::Structure:
        return QStringLiteral("structure");
    case CmsProblemKind::Header:
        return QStringLiteral("header");
    case CmsProblemKind::Format:
        return QStringLiteral("format");
    case CmsProblemKind::Serial:
        return QStringLiteral("serial");
    case CmsProblemKind::Totals:
        break;
    }
    return QStringLiteral("totals");
}

QJsonArray jsonOf(const QList<CmsProblem> &problems)
{
    QJsonArray array;
    for (const CmsProblem &problem : problems) {
        // Problems and notes share this shape, so both JSON lists are read the same way; "text" is
        // the line validationText gives a person for the problem.
        array.append(QJsonObject{{QStringLiteral("record"), problem.record},
                                 {QStringLiteral("field"), problem.field},
                                 {QStringLiteral("fieldKey"), problem.key},
                                 {QStringLiteral("kind"), kindKey(problem.kind)},
                                 {QStringLiteral("found"), problem.found},
                                 {QStringLiteral("expected"), problem.expected},
                                 {QStringLiteral("text"), validationText::problemLine(problem)}});
    }
    return array;
}

// What validate tells of one file: the verdict, or why there is none.
struct Outcome {
    QString status;  // "passed", "problems", "notCms" or "unreadable"
    QString reason;  // for a person, when the file was not checked
    CmsFileVerdict verdict;
};

Outcome outcomeOf(const QString &path, const QString &orgCode)
{
    InputFile input(path);
    if (!input.isOpen())
        return {QStringLiteral("unreadable"), text::unreadable(input.reason()), {}};
    // Only for standard input is the name checked here, because it comes from the header; a
    // regular file's name is left for validateCmsFile to judge.
    if (InputFile::isStandardInput(path) && !recordFileType(input.name()))
        return {QStringLiteral("notCms"), text::notCmsFile(text::noNameInHeader()), {}};
    CmsFileVerdict verdict = validateCmsFile(input.device(), input.name(), orgCode);
    // A read error is reported as unreadable ahead of every other finding the verdict holds.
    if (!verdict.readError.isEmpty())
        return {QStringLiteral("unreadable"), text::unreadable(verdict.readError), {}};
    if (!verdict.isCmsFile())
        return {QStringLiteral("notCms"), text::notCmsFile(verdict.notCmsReason), {}};
    // Only this outcome keeps the verdict; the others carry a default one, whose zero counts and
    // empty lists fill the JSON.
    return {verdict.passed() ? QStringLiteral("passed") : QStringLiteral("problems"), {}, std::move(verdict)};
}

// Every outcome has the same keys; what does not apply is empty or zero.
QJsonObject jsonOf(const QString &path, const Outcome &outcome)
{
    const CmsFileVerdict &verdict = outcome.verdict;
    // The type stays empty for any outcome with a reason, even when the verdict found one.
    return {{QStringLiteral("file"), path},
            {QStringLiteral("status"), outcome.status},
            {QStringLiteral("passed"), outcome.status == u"passed"},
            {QStringLiteral("reason"), outcome.reason},
            {QStringLiteral("type"), verdict.type && outcome.reason.isEmpty() ? typePrefix(*verdict.type) : QString()},
            {QStringLiteral("records"), verdict.records},
            {QStringLiteral("checkedToTheEnd"), verdict.checkedToTheEnd},
            {QStringLiteral("problemCount"), verdict.problemCount()},
            {QStringLiteral("problems"), jsonOf(verdict.problems)},
            {QStringLiteral("noteCount"), verdict.noteCount()},
            {QStringLiteral("notes"), jsonOf(verdict.notes)}};
}

QString indented(const QString &lines)
{
    // Indents every line by two spaces, the first included: "a\nb" becomes "  a\n  b".
    return QStringLiteral("  ") + QString(lines).replace(u'\n', QStringLiteral("\n  "));
}

void printText(Output output, const QString &path, const Outcome &outcome)
{
    const CmsFileVerdict &verdict = outcome.verdict;
    // A file that is not a CMS file gets only its reason; unreadable files never reach this
    // function.
    if (outcome.status == u"notCms") {
        output.out << text::about(path, outcome.reason) << '\n';
        return;
    }
    if (verdict.passed()) {
        output.out << text::about(path, text::passed()) << '\n';
    } else {
        output.out << text::about(path, text::problemCount(validationText::problemCount(verdict))) << '\n'
                   << indented(validationText::problemList(verdict, verdict.problems.size())) << '\n';
    }
    // Notes are printed after a pass as well as after problems.
    if (verdict.noteCount() > 0)
        output.out << indented(validationText::noteList(verdict, verdict.notes.size())) << '\n';
}

}  // namespace

int validateFiles(const CliArguments &arguments, Output output)
{
    int status = kPassed;
    QJsonArray json;
    for (const QString &path : arguments.files) {
        const Outcome outcome = outcomeOf(path, arguments.orgCode);
        // Any status but passed, notCms included, makes the exit status kProblems.
        if (outcome.status != u"passed")
            status = kProblems;
        // Unreadable files go to the error stream in both modes, and in JSON mode they still get
        // an entry in the array.
        if (outcome.status == u"unreadable")
            output.err << text::about(path, outcome.reason) << '\n';
        if (arguments.json)
            json.append(jsonOf(path, outcome));
        else if (outcome.status != u"unreadable")
            printText(output, path, outcome);
    }
    // The array is printed once, after every file, so JSON output is a single document.
    if (arguments.json)
        printJson(output.out, json);
    return status;
}

}  // namespace norvacms
