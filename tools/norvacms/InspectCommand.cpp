#include "CliText.h"
#include "Commands.h"
#include "InputFile.h"

#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsValidationText.h"
#include "cmsfiles/DisplayFormat.h"
#include "cmsfiles/RecordReader.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace norvacms {
namespace {

using namespace norva;

struct Total {
    QString field;  // the trailer field's name
    QString key;    // the same, as a stable ASCII name
    QString value;  // as it stands in the record
};

// What inspect tells of one file. Every outcome fills the same fields, so the JSON has one shape.
struct FileFacts {
    QString status = QStringLiteral("read");  // "read", "problems" (no totals to show), "unreadable" or "notCms"
    QString reason;  // why the file was not read, for a person; empty when it was
    QString type;
    int recordLength = 0;
    QString fileDate;  // yyyymmdd, empty when the header's is no date
    qint64 records = 0;
    qint64 dataRecords = 0;  // between header and trailer
    QList<Total> totals;

    bool wasRead() const { return reason.isEmpty(); }
};

FileFacts failed(const QString &status, const QString &reason)
{
    FileFacts facts;
    facts.status = status;
    facts.reason = reason;
    return facts;
}

// Whether it is a CMS file at all is judged as validate judges it (name, at least one record, a CMS record
// first). Its totals are shown only when it has a header first and a trailer last: otherwise they would be
// read from some other record (a header alone would show its date as the count); the file then has
// problems, which validate lists.
FileFacts factsOf(const QString &path)
{
    InputFile input(path);
    if (!input.isOpen())
        return failed(QStringLiteral("unreadable"), text::unreadable(input.reason()));
    const std::optional<CmsFileType> type = recordFileType(input.name());
    if (!type) {
        const QString reason = InputFile::isStandardInput(path) ? text::noNameInHeader() : validationText::notCmsName();
        return failed(QStringLiteral("notCms"), text::notCmsFile(reason));
    }
    const CmsFileLayout &layout = *cmsFileLayout(*type);
    QIODevice &device = input.device();
    const std::optional<CmsFileEnds> ends = readFileEnds(device, layout.recordLength);
    if (!ends)
        return failed(QStringLiteral("unreadable"), text::unreadable(device.errorString()));
    const bool shortOfOneRecord = device.isSequential() ? ends->first.size() < layout.recordLength
                                                        : device.size() < layout.recordLength;
    if (ends->records < 1 || shortOfOneRecord)
        return failed(QStringLiteral("notCms"), text::notCmsFile(validationText::tooShort(layout.recordLength)));
    if (!QByteArrayView("HRT").contains(ends->first.front()))
        return failed(QStringLiteral("notCms"), text::notCmsFile(validationText::notCmsRecord()));
    const bool hasHeader = ends->first.front() == layout.header.marker;
    const bool hasEnds = ends->records >= 2 && hasHeader && ends->last.front() == layout.trailer.marker;
    FileFacts facts = hasEnds ? FileFacts{}
                              : failed(QStringLiteral("problems"), text::noTotals(text::noHeaderAndTrailer(ends->records)));
    facts.type = typePrefix(*type);
    facts.recordLength = layout.recordLength;
    facts.fileDate = hasHeader ? headerFileDate(ends->first) : QString();
    facts.records = ends->records;
    facts.dataRecords = std::max<qint64>(0, ends->records - 2);
    if (!hasEnds)
        return facts;
    const QStringList values = trailerTotals(ends->last, layout);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const CmsField &field = *layout.trailer.field(layout.totals()[i]);
        facts.totals.append({QString::fromUtf16(field.name), QString::fromLatin1(field.key), values[i]});
    }
    return facts;
}

void printText(QTextStream &out, const QString &path, const FileFacts &facts)
{
    out << path << '\n'
        << text::typeLine(facts.type, facts.recordLength) << '\n'
        << text::fileDateLine(facts.fileDate.isEmpty() ? QString() : formatFileDate(facts.fileDate)) << '\n'
        << text::recordsLine(facts.records, facts.dataRecords) << '\n';
    QStringList totals;
    for (const Total &total : facts.totals)
        totals << total.field + u' ' + formatGroupedNumber(total.value);
    out << text::trailerLine(totals.join(QStringLiteral(", "))) << '\n';
}

QJsonObject jsonOf(const QString &path, const FileFacts &facts)
{
    QJsonArray totals;
    for (const Total &total : facts.totals) {
        totals.append(QJsonObject{{QStringLiteral("field"), total.field},
                                  {QStringLiteral("fieldKey"), total.key},
                                  {QStringLiteral("value"), total.value}});
    }
    return {{QStringLiteral("file"), path},
            {QStringLiteral("status"), facts.status},
            {QStringLiteral("reason"), facts.reason},
            {QStringLiteral("type"), facts.type},
            {QStringLiteral("recordLength"), facts.recordLength},
            {QStringLiteral("fileDate"), facts.fileDate},
            {QStringLiteral("records"), facts.records},
            {QStringLiteral("dataRecords"), facts.dataRecords},
            {QStringLiteral("totals"), totals}};
}

}  // namespace

int inspectFiles(const CliArguments &arguments, Output output)
{
    int status = kPassed;
    QJsonArray json;
    for (const QString &path : arguments.files) {
        const FileFacts facts = factsOf(path);
        if (!facts.wasRead()) {
            status = kProblems;
            output.err << text::about(path, facts.reason) << '\n';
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
