#include "CliText.h"
#include "Commands.h"

#include "cmsfiles/CmsFileValidation.h"
#include "cmsfiles/CmsValidationText.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace norvacms {
namespace {

using namespace norva;

QString kindName(CmsProblemKind kind)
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

QJsonObject jsonOf(const QString &path, const CmsFileVerdict &verdict)
{
    QJsonArray problems;
    for (const CmsProblem &problem : verdict.problems) {
        problems.append(QJsonObject{{QStringLiteral("record"), problem.record},
                                    {QStringLiteral("field"), problem.field},
                                    {QStringLiteral("found"), problem.found},
                                    {QStringLiteral("expected"), problem.expected},
                                    {QStringLiteral("kind"), kindName(problem.kind)}});
    }
    return {{QStringLiteral("file"), path},
            {QStringLiteral("passed"), verdict.passed()},
            {QStringLiteral("cmsFile"), verdict.isCmsFile()},
            {QStringLiteral("reason"), verdict.notCmsReason},
            {QStringLiteral("problemCount"), verdict.problemCount()},
            {QStringLiteral("problems"), problems}};
}

void printText(QTextStream &out, const QString &path, const CmsFileVerdict &verdict)
{
    out << path << ": ";
    if (!verdict.isCmsFile())
        out << text::notCmsFile(verdict.notCmsReason) << '\n';
    else if (verdict.passed())
        out << text::passed() << '\n';
    else
        out << text::problemCount(verdict.problemCount()) << '\n'
            << "  " << validationText::problemList(verdict, verdict.problems.size()).replace(u'\n', QStringLiteral("\n  "))
            << '\n';
}

}  // namespace

int validateFiles(const CliArguments &arguments, Output output)
{
    int status = kPassed;
    QJsonArray json;
    for (const QString &path : arguments.files) {
        QFile file;
        const bool opened = openRegularFile(file, path).isEmpty();
        const CmsFileVerdict verdict = opened ? validateCmsFile(file, QFileInfo(path).fileName(), arguments.orgCode)
                                              : CmsFileVerdict();
        if (!opened || !verdict.readError.isEmpty()) {
            status = kProblems;
            output.err << text::unreadable(path) << '\n';
            json.append(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("error"), text::unreadable(path)}});
            continue;
        }
        if (!verdict.passed())
            status = kProblems;
        if (arguments.json)
            json.append(jsonOf(path, verdict));
        else
            printText(output.out, path, verdict);
    }
    if (arguments.json)
        printJson(output.out, json);
    return status;
}

}  // namespace norvacms
