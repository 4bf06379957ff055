#include "CliText.h"
#include "Commands.h"

#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsValidationText.h"
#include "cmsfiles/DisplayFormat.h"
#include "cmsfiles/RecordReader.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace norvacms {
namespace {

using namespace norva;

struct FileFacts {
    QString error;
    QString type;
    int recordLength = 0;
    QString fileDate;  // yyyymmdd, empty when the header's is no date
    qint64 records = 0;
    qint64 dataRecords = 0;  // between header and trailer
    QList<std::pair<QString, QString>> totals;  // trailer field name, value as it stands
};

FileFacts factsOf(const QString &path)
{
    FileFacts facts;
    QFile file;
    if (!openRegularFile(file, path).isEmpty()) {
        facts.error = text::unreadable(path);
        return facts;
    }
    const std::optional<CmsFileType> type = recordFileType(QFileInfo(path).fileName());
    if (!type) {
        facts.error = path + QStringLiteral(": ") + text::notCmsFile(validationText::notCmsName());
        return facts;
    }
    const CmsFileLayout &layout = *cmsFileLayout(*type);
    const std::optional<CmsFileEnds> ends = readFileEnds(file, layout.recordLength);
    if (!ends) {
        facts.error = text::unreadable(path);
        return facts;
    }
    if (ends->records < 2 || ends->first.front() != layout.header.marker || ends->last.front() != layout.trailer.marker) {
        facts.error = path + QStringLiteral(": ") + text::noHeaderAndTrailer(ends->records);
        return facts;
    }
    facts.type = typePrefix(*type);
    facts.recordLength = layout.recordLength;
    facts.fileDate = headerFileDate(ends->first);
    facts.records = ends->records;
    facts.dataRecords = ends->records - 2;
    const QStringList values = trailerTotals(ends->last, layout);
    for (qsizetype i = 0; i < values.size(); ++i)
        facts.totals.append({QString::fromUtf16(layout.trailer.field(layout.totals()[i])->name), values[i]});
    return facts;
}

void printText(QTextStream &out, const QString &path, const FileFacts &facts)
{
    out << path << '\n'
        << text::typeLine(facts.type, facts.recordLength) << '\n'
        << text::fileDateLine(facts.fileDate.isEmpty() ? QString() : formatFileDate(facts.fileDate)) << '\n'
        << text::recordsLine(facts.records, facts.dataRecords) << '\n';
    QStringList totals;
    for (const auto &[field, value] : facts.totals)
        totals << field + u' ' + formatGroupedNumber(value);
    out << text::trailerLine(totals.join(QStringLiteral(", "))) << '\n';
}

QJsonObject jsonOf(const QString &path, const FileFacts &facts)
{
    QJsonObject object{{QStringLiteral("file"), path}};
    if (!facts.error.isEmpty()) {
        object.insert(QStringLiteral("error"), facts.error);
        return object;
    }
    QJsonArray totals;
    for (const auto &[field, value] : facts.totals)
        totals.append(QJsonObject{{QStringLiteral("field"), field}, {QStringLiteral("value"), value}});
    object.insert(QStringLiteral("type"), facts.type);
    object.insert(QStringLiteral("recordLength"), facts.recordLength);
    object.insert(QStringLiteral("fileDate"), facts.fileDate);
    object.insert(QStringLiteral("records"), facts.records);
    object.insert(QStringLiteral("dataRecords"), facts.dataRecords);
    object.insert(QStringLiteral("totals"), totals);
    return object;
}

}  // namespace

int inspectFiles(const CliArguments &arguments, Output output)
{
    int status = kPassed;
    QJsonArray json;
    for (const QString &path : arguments.files) {
        const FileFacts facts = factsOf(path);
        if (!facts.error.isEmpty()) {
            status = kProblems;
            output.err << facts.error << '\n';
        } else if (!arguments.json) {
            printText(output.out, path, facts);
        }
        json.append(jsonOf(path, facts));
    }
    if (arguments.json)
        printJson(output.out, json);
    return status;
}

}  // namespace norvacms
