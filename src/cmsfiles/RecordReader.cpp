/*
 * Reads the few fixed-length records a CMS file needs to be described: its header date, its
 * trailer totals, and its first and last records, without reading the whole file when the device
 * can seek. ByteMid cuts fields out by byte position and decodes them. headerFileDate and
 * trailerTotals pick fields by the layouts' roles. recordCount decides how many records a file
 * size holds, which fixes where the last record starts.
 */
#include "cmsfiles/RecordReader.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/CmsRecordStream.h"
#include "cmsfiles/CmsValidationText.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace norva {
namespace {

// Enough bytes to reach the header date in every layout.
constexpr int kHeaderReadLength = 120;

QString notCmsFileMessage()
{
    return QStringLiteral("처리할 수 없는 형식의 파일입니다.");
}

// YYMMDD with the two-digit year window 1930-2029; a month or day out of range rolls over as the
// calendar does (the 31st of February is the 3rd of March).
QString headerDate(const QString &field)
{
    // Anything other than exactly six ASCII digits gives an empty string.
    if (field.size() != 6 || !std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    const int yy = field.left(2).toInt();
    const int month = field.mid(2, 2).toInt();
    const int day = field.mid(4, 2).toInt();
    // "29" gives 2029 and "30" gives 1930.
    const int year = yy < 30 ? 2000 + yy : 1900 + yy;
    // Counting from January 1st lets out-of-range parts roll over. Month 13 is January of the next
    // year, month 00 is December of the year before, and day 00 is the last day of the previous
    // month.
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1).toString(QStringLiteral("yyyyMMdd"));
}

}  // namespace

QString headerFileDate(QByteArrayView headerRecord)
{
    // The date lies within the first 120 bytes in every layout.
    const CmsField *field = cmsFileLayout(CmsFileType::EB11)->header.field(FieldRole::FileDate);
    return headerDate(ByteMid(headerRecord, field->start, field->width));
}

QString ByteMid(QByteArrayView record, int start, int length)
{
    // start is 1-based; a field that begins past the end gives an empty string.
    if (start < 1 || length < 1 || start > record.size())
        return {};
    // The field is clipped at the record's end: a 10-byte record with start 8 and length 5 gives
    // bytes 8 to 10.
    QByteArray field = record.sliced(start - 1, std::min<qsizetype>(length, record.size() - start + 1)).toByteArray();
    field.replace('\0', ' ');
    const bool ascii = std::all_of(field.cbegin(), field.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Pure ASCII decodes the same as Latin-1, so only fields with a byte of 0x80 or more go
    // through the cp949 codec.
    return ascii ? QString::fromLatin1(field) : TextCodec::cp949().decode(field);
}

QString ReadHeaderDate(const QString &path, Prompt &prompt)
{
    if (path.isEmpty())
        return {};
    QFile file;
    if (const QString reason = openRegularFile(file, path); !reason.isEmpty()) {
        prompt.inform(validationText::unreadableFile(QFileInfo(path).fileName(), reason));
        return {};
    }
    const QByteArray record = file.read(kHeaderReadLength);
    // The last eight characters of the path must start with "EB" before the header is read as a
    // CMS header.
    const QString date = path.right(8).startsWith(QStringLiteral("EB")) ? headerFileDate(record) : QString();
    if (date.isEmpty())
        prompt.inform(notCmsFileMessage());
    return date;
}

QString ReadTrailerTotals(const QString &path)
{
    if (path.isEmpty())
        return {};
    // The type is the two characters that start six from the end of the path, such as "22" for a
    // path ending in "EB22" and four more characters.
    const std::optional<CmsFileType> type = cmsFileType(path.right(6).left(2));
    const CmsFileLayout *layout = type ? cmsFileLayout(*type) : nullptr;
    if (!layout)
        return {};
    RegularFileReader file;
    // Failing to open gives an empty result without a message, unlike ReadHeaderDate.
    if (!file.open(path).isEmpty())
        return {};
    const std::optional<QByteArray> trailer = readLastRecord(file, layout->recordLength);
    return trailer ? trailerTotals(*trailer, *layout).join(u',') : QString();
}

std::optional<QByteArray> readLastRecord(const RegularFileReader &file, int recordLength)
{
    // With a record length of 100, a 350-byte file counts 4 records. Its last record starts at
    // 300, and its 50 bytes are padded with blanks to 100.
    const qint64 records = recordCount(file.size(), recordLength);
    if (records < 1)
        return std::nullopt;
    std::optional<QByteArray> record = file.readAt((records - 1) * recordLength, recordLength);
    if (record)
        *record = record->leftJustified(recordLength, ' ');
    return record;
}

QStringList trailerTotals(QByteArrayView trailer, const CmsFileLayout &layout)
{
    QStringList fields;
    // One field per role of layout.totals(), in that order.
    for (const FieldRole role : layout.totals()) {
        const CmsField *total = layout.trailer.field(role);
        fields << ByteMid(trailer, total->start, total->width);
    }
    return fields;
}

std::optional<CmsFileEnds> readFileEnds(QIODevice &device, int recordLength)
{
    CmsFileEnds ends;
    // A sequential device such as standard input cannot seek, so every record is streamed and only
    // the first and last are kept.
    if (device.isSequential()) {
        CmsRecordStream records(device, recordLength);
        while (records.next()) {
            if (records.number() == 1)
                ends.first = records.record().toByteArray();
            if (records.isLast())
                ends.last = records.record().toByteArray();
        }
        if (records.failed())
            return std::nullopt;
        ends.records = records.number();
        return ends;
    }
    // A record cut short reads as if blank-filled.
    const auto recordAt = [&](qint64 number) -> std::optional<QByteArray> {
        // Prefilled with blanks, so a short read leaves the missing tail blank.
        QByteArray record(recordLength, ' ');
        if (!device.seek((number - 1) * recordLength) || device.read(record.data(), recordLength) < 0)
            return std::nullopt;
        return record;
    };
    ends.records = recordCount(device.size(), recordLength);
    // A file under half a record yields zero records and empty first and last records, not a
    // failure.
    if (ends.records < 1)
        return ends;
    std::optional<QByteArray> first = recordAt(1);
    std::optional<QByteArray> last = recordAt(ends.records);
    if (!first || !last)
        return std::nullopt;
    ends.first = *std::move(first);
    ends.last = *std::move(last);
    return ends;
}

qint64 GetFileSize(const QString &path)
{
    const QFileInfo info(path);
    // -1 for anything QFileInfo does not see as a file, such as a folder.
    return info.isFile() ? info.size() : -1;
}

qint64 recordCount(qint64 size, int recordLength)
{
    const qint64 whole = size / recordLength;
    const qint64 rest = size % recordLength;
    // Halves round to even. With a record length of 100, 250 bytes give 2 records, 260 give 3 and
    // 350 give 4.
    if (2 * rest > recordLength || (2 * rest == recordLength && whole % 2 == 1))
        return whole + 1;
    return whole;
}

}  // namespace norva
