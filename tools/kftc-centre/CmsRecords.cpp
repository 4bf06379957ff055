/*
 * Reads, judges and writes fixed-length CMS record files for the centre. A file name picks the
 * file type, the type picks a record layout, and small helpers cut and put fields by 1-based
 * position and width. judge combines trailerFacts (header date, trailer count and debit amount)
 * with the shared file validation and turns its first problem into a send status. buildFile writes
 * a header, numbered data records and a trailer whose totals agree with them. answerFile copies a
 * request, renames it, stamps a result code on each data record and, for debit answers, rewrites
 * the trailer totals from the accepted records.
 */
#include "CmsRecords.h"

#include "cmsfiles/CmsFileValidation.h"
#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsValidationText.h"

#include <QRegularExpression>

#include <tuple>

namespace kftccentre {
namespace {

using norva::CmsField;
using norva::CmsFileLayout;
using norva::FieldRole;

// Positions count from 1 as in the layouts, so position 28 with width 6 is bytes 27 to 32; mid
// returns fewer bytes, or none, when the record is shorter.
QByteArray field(const QByteArray &record, int position, int width)
{
    return record.mid(position - 1, width);
}

// A field of the record layout as it stands in `record`.
QByteArray field(const QByteArray &record, const CmsField &layoutField)
{
    return field(record, layoutField.start, layoutField.width);
}

// Overwrites as many bytes as value holds, so callers size value to the field first.
void put(QByteArray &record, int position, const QByteArray &value)
{
    record.replace(position - 1, value.size(), value);
}

// Puts `value` into the field of `role`, cut or blank-padded to its width.
void put(QByteArray &record, const norva::CmsRecordLayout &layout, FieldRole role, const QByteArray &value)
{
    // The layout's field for role is dereferenced without a check, so the role must exist in that
    // record layout.
    const CmsField &target = *layout.field(role);
    // leftJustified with truncation both pads and cuts, so exactly the field's width is written: a
    // 5-byte code in a 10-byte field gets 5 trailing blanks.
    put(record, target.start, value.leftJustified(target.width, ' ', true));
}

const CmsFileLayout &layoutOf(const QString &name)
{
    // Both lookups are dereferenced without a check, so name must already be a recognised CMS file
    // name.
    return *norva::cmsFileLayout(*norva::recordFileType(name));
}

// Pads with zeros on the left without cutting: digits(7, 8) is 00000007, while a wider value stays
// whole until put cuts it to the field.
QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// Blanks around the text are ignored, and unparsable text, including an all-blank field, reads as
// 0, so a damaged trailer yields zero totals rather than an error.
qint64 number(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Index 0 is the header record.
QByteArray recordAt(const QByteArray &bytes, int length, qsizetype index)
{
    return bytes.mid(index * length, length);
}

}  // namespace

bool isCmsFileName(const QString &name)
{
    // The day check ignores the month, so EB210231 matches while EB211301 does not.
    static const QRegularExpression pattern(QStringLiteral("^EB(11|12|13|14|21|22)(0[1-9]|1[0-2])([0-2][0-9]|3[01])$"));
    return pattern.match(name).hasMatch();
}

QString typeOf(const QString &name)
{
    // Characters 2 and 3, meaningful only for names that pass isCmsFileName.
    return name.mid(2, 2);
}

bool isSendableName(const QString &name)
{
    const QString type = typeOf(name);
    return isCmsFileName(name) && (type == u"12" || type == u"13" || type == u"21");
}

QString headerDate(const QByteArray &bytes)
{
    // Read from the first 120 bytes whatever the record length.
    const QByteArray text = field(bytes.left(120), 28, 6);
    bool ok = false;
    text.toInt(&ok);
    // The size test rejects a field cut short at the end of a tiny file.
    if (!ok || text.size() != 6)
        return {};
    const int yy = text.left(2).toInt();
    // Years below 30 are 2000s: 250609 becomes 20250609, 991231 becomes 19991231; month 13 or day
    // 32 gives an invalid date and an empty result.
    const QDate date(yy < 30 ? 2000 + yy : 1900 + yy, text.mid(2, 2).toInt(), text.mid(4, 2).toInt());
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

FileFacts trailerFacts(const QByteArray &bytes, const QString &name)
{
    FileFacts facts;
    // The date is filled even when the type is unknown or no trailer fits.
    facts.fileDate = headerDate(bytes);
    const std::optional<norva::CmsFileType> type = norva::recordFileType(name);
    if (!type)
        return facts;
    const CmsFileLayout &layout = *norva::cmsFileLayout(*type);
    const int length = layout.recordLength;
    if (bytes.size() < length)
        return facts;
    // The trailer is the last whole record; leftover bytes are ignored, so 370 bytes of 120-byte
    // records use index 2, bytes 240 to 359.
    const QByteArray trailer = recordAt(bytes, length, bytes.size() / length - 1);
    facts.totalCount = number(field(trailer, *layout.trailer.field(FieldRole::TotalCount)));
    // Only debit layouts carry an amount, read from the third total.
    if (layout.isDebit())
        facts.totalAmount = number(field(trailer, *layout.trailer.field(FieldRole::Total3)));
    return facts;
}

namespace {

// The send status and message of the first problem the client's own checks find, in KFTC's terms: the
// record structure is a data error, the header a verification error, the totals a total error.
std::pair<int, QString> statusOf(const norva::CmsProblem &problem, qint64 records, int length)
{
    using enum norva::CmsProblemKind;
    switch (problem.kind) {
    case Size:
        return {4, QStringLiteral("레코드 길이 오류 (%1바이트 단위가 아닙니다)").arg(length)};
    case Structure:
        // Records count from 1, so record 1 or the last record means the header or trailer is
        // wrong.
        if (problem.record == 1 || problem.record == records)
            return {3, QStringLiteral("헤더/트레일러 구성 오류")};
        return {3, QStringLiteral("데이터 레코드 구분 오류 (%1번째 레코드)").arg(problem.record)};
    case Header:
        if (problem.role == FieldRole::OrgCode)
            return {3, QStringLiteral("이용기관코드 불일치")};
        return {3, norva::validationText::problemLine(problem)};
    case Totals:
        // found is the trailer's count and expected the counted data records.
        if (problem.role == FieldRole::TotalCount)
            return {2, QStringLiteral("트레일러 총건수 불일치 (트레일러 %1건, 데이터 %2건)")
                           .arg(problem.found.toLongLong())
                           .arg(problem.expected.toLongLong())};
        return {2, norva::validationText::problemLine(problem)};
    case Format:
    case Serial:
        // Format and serial problems fall through to data error 4 with the shared problem text.
        break;
    }
    return {4, norva::validationText::problemLine(problem)};
}

}  // namespace

FileFacts judge(const QByteArray &bytes, const QString &name, const QString &orgCode)
{
    FileFacts facts = trailerFacts(bytes, name);
    const norva::CmsFileVerdict verdict = norva::validateCmsFile(bytes, name, orgCode);
    // The centre plays KFTC, whose layout is the one the client assumes in part: what the client only notes,
    // the centre refuses.
    const QList<norva::CmsProblem> &faults = verdict.problems.isEmpty() ? verdict.notes : verdict.problems;
    // Notes count only when there are no errors, so any note fails the file here; a file that is
    // not CMS at all gets status 4 with the validator's reason.
    if (!verdict.isCmsFile()) {
        facts.status = 4;
        facts.message = verdict.notCmsReason;
    } else if (!faults.isEmpty()) {
        // Only the first fault decides status and message.
        std::tie(facts.status, facts.message) =
            statusOf(faults.front(), verdict.records, norva::cmsFileLayout(*verdict.type)->recordLength);
    }
    // With no fault the status stays at its default 8 and the message empty.
    return facts;
}

QByteArray buildFile(const QString &name, const QDate &date, const QString &orgCode, int records)
{
    const CmsFileLayout &layout = layoutOf(name);
    const int length = layout.recordLength;
    const QByteArray org = orgCode.toLatin1();
    const QByteArray yymmdd = date.toString(QStringLiteral("yyMMdd")).toLatin1();
    // Fields never put stay blank.
    QByteArray header(length, ' ');
    put(header, layout.header, FieldRole::RecordKind, "H");
    // Serials run on without a gap: header 0, data 1 to records, trailer records + 1.
    put(header, layout.header, FieldRole::SerialNumber, digits(0, 8));
    put(header, layout.header, FieldRole::OrgCode, org);
    put(header, layout.header, FieldRole::FileName, name.toLatin1());
    put(header, layout.header, FieldRole::FileDate, yymmdd);
    QByteArray file = header;
    qint64 amount = 0;
    for (int serial = 1; serial <= records; ++serial) {
        QByteArray record(length, ' ');
        const norva::CmsRecordLayout &data = layout.data;
        put(record, data, FieldRole::RecordKind, "R");
        put(record, data, FieldRole::SerialNumber, digits(serial, 8));
        put(record, data, FieldRole::OrgCode, org);
        put(record, data, FieldRole::ApplicationDate, yymmdd);
        put(record, data, FieldRole::PayerNumber, digits(serial, 20));
        put(record, data, FieldRole::BankCode, "004");
        // Account numbers start at 1001 and registration numbers at 8001011000001, both padded to
        // 16 digits.
        put(record, data, FieldRole::AccountNumber, digits(1000 + serial, 16));
        put(record, data, FieldRole::RegistrationNumber, digits(8001011000000 + serial, 16));
        if (layout.isDebit()) {
            // Record 3 asks 30000, so three records total 10000 + 20000 + 30000 = 60000.
            put(record, data, FieldRole::Amount, digits(10000 * serial, data.field(FieldRole::Amount)->width));
            amount += 10000 * serial;
        } else {
            put(record, data, FieldRole::ApplicationKind, "1");
        }
        file += record;
    }
    QByteArray trailer(length, ' ');
    const norva::CmsRecordLayout &end = layout.trailer;
    put(trailer, end, FieldRole::RecordKind, "T");
    put(trailer, end, FieldRole::SerialNumber, digits(records + 1, 8));
    put(trailer, end, FieldRole::OrgCode, org);
    // Every record is new (registrations) or asks its full amount (debits).
    const QList<qint64> totals{records, records, layout.isDebit() ? amount : 0, 0, 0};
    for (qsizetype i = 0; i < totals.size(); ++i)
        put(trailer, end, layout.totals()[i], digits(totals[i], end.field(layout.totals()[i])->width));
    file += trailer;
    return file;
}

QByteArray answerFile(const QByteArray &request, const QString &answerName, int refused, qint64 *acceptedCount,
                      qint64 *acceptedAmount)
{
    const CmsFileLayout &layout = layoutOf(answerName);
    const int length = layout.recordLength;
    // Header, serials and amounts are kept from the request.
    QByteArray answer = request;
    put(answer, layout.header.field(FieldRole::FileName)->start, answerName.toLatin1());
    // Counts header and trailer; leftover bytes short of a record are not counted.
    const qsizetype records = answer.size() / length;
    const CmsField &result = *layout.data.field(FieldRole::ResultCode);
    *acceptedCount = 0;
    *acceptedAmount = 0;
    // Indices 1 to records - 2 are data records; the header and trailer keep their contents here.
    for (qsizetype i = 1; i < records - 1; ++i) {
        // Seven records with refused 2: indices 1 to 3 get 0000, 4 and 5 get 1001; refused 0
        // accepts every record.
        const bool accepted = i < records - 1 - refused;
        answer.replace(i * length + result.start - 1, result.width, accepted ? "0000" : "1001");
        if (accepted) {
            ++*acceptedCount;
            if (layout.isDebit())
                *acceptedAmount += number(field(recordAt(answer, length, i), *layout.data.field(FieldRole::Amount)));
        }
    }
    if (layout.isDebit()) {
        QByteArray trailer = recordAt(answer, length, records - 1);
        // Four values go to totals() roles 1 to 4, leaving the first total as the request had it.
        const QList<qint64> totals{*acceptedCount, *acceptedAmount, 0, 0};
        for (qsizetype i = 0; i < totals.size(); ++i) {
            const FieldRole role = layout.totals()[i + 1];
            put(trailer, layout.trailer, role, digits(totals[i], layout.trailer.field(role)->width));
        }
        // recordAt returns a copy, so the changed trailer is written back.
        answer.replace((records - 1) * length, length, trailer);
    }
    return answer;
}

}  // namespace kftccentre
