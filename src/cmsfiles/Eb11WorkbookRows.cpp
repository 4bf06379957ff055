/*
 * Eb11RowWriter turns each EB11 record into one HTML table row appended to a caller's buffer, and
 * convert() chooses the path by the record's first byte. 'T' ends the conversion, 'H' and 'R' are
 * first checked against the expected file name and organisation code, and any other byte stops it.
 * Fields are found once in the EB11 layout through eb11Fields(). A field of plain ASCII is copied
 * byte by byte into its cell, while any other field goes through ByteMid and CP949 encoding, with
 * the encoded texts cached. The kind and payer cells live across records, so a value that cannot
 * be read repeats the previous row's.
 */
#include "cmsfiles/Eb11WorkbookRows.h"

#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/RecordReader.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace norva {
namespace {

// Opening tags of left- and centre-aligned cells; every cell is closed by kCellEnd.
constexpr QByteArrayView kLeftCell("<TD  class=xl24  >");
constexpr QByteArrayView kCentreCell("<TD  class=xl25   >");
constexpr QByteArrayView kCellEnd("</TD>");

// The fields of EB11 records the workbook reads, from the record layouts.
struct Eb11Fields {
    const CmsField &fileName;
    const CmsField &headerOrgCode;
    const CmsField &orgCode;
    const CmsField &kind;
    const CmsField &payer;
    const CmsField &bank;
    const CmsField &account;
    const CmsField &registration;
    const CmsField &date;
    const CmsField &serial;
};

const Eb11Fields &eb11Fields()
{
    // Built on the first call only; every role looked up must exist in the EB11 layout, since the
    // returned pointers are dereferenced as they come.
    static const Eb11Fields fields = [] {
        const CmsFileLayout &layout = *cmsFileLayout(CmsFileType::EB11);
        const auto data = [&layout](FieldRole role) -> const CmsField & { return *layout.data.field(role); };
        return Eb11Fields{*layout.header.field(FieldRole::FileName), *layout.header.field(FieldRole::OrgCode),
                          data(FieldRole::OrgCode), data(FieldRole::ApplicationKind), data(FieldRole::PayerNumber),
                          data(FieldRole::BankCode), data(FieldRole::AccountNumber), data(FieldRole::RegistrationNumber),
                          data(FieldRole::ApplicationDate), data(FieldRole::SerialNumber)};
    }();
    return fields;
}

bool isAscii(QByteArrayView bytes)
{
    // An empty view counts as ASCII and so takes the byte-copy paths.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A NUL reads as a blank; blanks are those QString::trimmed() removes.
bool isBlank(char c)
{
    // '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || c == '\0' || (c >= '\t' && c <= '\r');
}

QByteArrayView trimmedAscii(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// The cell text of a value: line breaks removed from left-aligned cells, a leading apostrophe dropped, a
// blank for an empty value.
QString cellText(const QString &value, bool left)
{
    QString text = value;
    if (left) {
        text.remove(u'\n');
        text.remove(u'\r');
    }
    if (text.startsWith(u'\''))
        text.remove(0, 1);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// The whole part of a number as the Windows program printed it: a leading blank for values of 0 and
// more, at most 15 significant digits (beyond that in E notation), written over `cell`. A payer number of
// digits alone keeps every digit, though: rounded to 15 it would name another payer. False, and `cell`
// left as it is, when the field is no number.
bool readPayerNumber(QByteArrayView text, QByteArray &cell)
{
    if (text.startsWith('+'))
        text = text.sliced(1);
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // All leading zeros go but the last digit stays: "0001234567" becomes " 1234567" and "000"
        // becomes " 0".
        while (text.size() > 1 && text.front() == '0')
            text = text.sliced(1);
        cell = ' ' + text.toByteArray();
        return true;
    }
    // Any other form (a minus sign, a decimal point, an exponent) is read as a double. "-12.7"
    // truncates to -12 and is written as "-12", with no leading blank.
    double value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must parse; an empty text, including a lone "+", is no number.
    if (text.isEmpty() || error != std::errc() || stop != end || !std::isfinite(value))
        return false;
    value = std::trunc(value) + 0.0;  // + 0.0 turns -0 into 0
    cell.resize(0);
    if (value >= 0)
        cell += ' ';
    constexpr double kExactDigits = 1e15;
    // Below 1e15 the truncated value fits a qint64 exactly and is written in full. 1.5e15 instead
    // becomes "1.5E+15", since %g with 15 digits switches to E notation from exponent 15.
    if (std::abs(value) < kExactDigits) {
        std::array<char, 24> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<qint64>(value));
        cell.append(digits.data(), written.ptr - digits.data());
    } else {
        cell += QByteArray::number(value, 'g', 15).toUpper();
    }
    return true;
}

}  // namespace

// The kind and payer cells start as a blank, which is what a first data record with an unreadable
// kind or payer gets.
Eb11RowWriter::Eb11RowWriter(QString fileName, QString orgCode)
    : m_fileName(std::move(fileName)),
      m_orgCode(orgCode.trimmed()),
      m_kindCell(" "),
      m_payerCell(" "),
      m_kindCells{TextCodec::cp949().encode(QStringLiteral("신규")), TextCodec::cp949().encode(QStringLiteral("해지")),
                  TextCodec::cp949().encode(QStringLiteral("임의해지"))},
      m_resultCell(TextCodec::cp949().encode(QStringLiteral("기관만료내역-파일 미적용")))
{
}

Eb11RowWriter::Outcome Eb11RowWriter::convert(QByteArrayView record, QByteArray &out)
{
    const char kind = record.isEmpty() ? ' ' : record.front();
    // The trailer produces no row and is not checked.
    if (kind == 'T')
        return {{}, true};
    if (kind != 'H' && kind != 'R')
        return {QStringLiteral("잘못된 승인의뢰(EB11)파일 입니다.(처리불가능)"), false};
    const Eb11Fields &fields = eb11Fields();
    // Only the header carries the file name; both record kinds carry an organisation code, each in
    // its own field.
    if (kind == 'H' && !fieldIs(record, fields.fileName, m_fileName))
        return {QStringLiteral("파일명과 파일일자가 맞지 않습니다.(처리불가능)"), false};
    if (!fieldIs(record, kind == 'H' ? fields.headerOrgCode : fields.orgCode, m_orgCode))
        return {QStringLiteral("이용기관코드가 다른파일입니다.(처리불가능)"), false};
    // Output starts only after every check has passed, so a stopping record adds nothing to `out`.
    out += "<TR>";
    if (kind == 'R') {
        dataRow(record, out);
    } else {
        // Headings go through appendText and so are encoded once and then cached.
        for (const Heading &heading : kHeadings)
            appendText(out, QString::fromUtf16(heading.text), heading.align);
    }
    out += "</TR>\r\n";
    return {};
}

bool Eb11RowWriter::fieldIs(QByteArrayView record, const CmsField &field, const QString &expected) const
{
    const QByteArrayView bytes = field.bytes(record);
    if (isAscii(bytes))
        return QLatin1String(trimmedAscii(bytes)) == expected;
    // A field with non-ASCII bytes is compared as the trimmed text ByteMid returns.
    return ByteMid(record, field.start, field.width).trimmed() == expected;
}

void Eb11RowWriter::dataRow(QByteArrayView record, QByteArray &out)
{
    const Eb11Fields &fields = eb11Fields();
    const QByteArrayView kind = fields.kind.bytes(record);
    if (!kind.isEmpty()) {
        // '1', '3' and '7' select m_kindCells 0, 1 and 2. Any other first byte, or an empty field,
        // leaves the previous cell.
        static constexpr std::array<char, 3> kKinds{'1', '3', '7'};
        const auto known = std::find(kKinds.begin(), kKinds.end(), kind.front());
        if (known != kKinds.end())
            m_kindCell = m_kindCells[static_cast<std::size_t>(known - kKinds.begin())];
    }
    updatePayer(record);

    appendCell(out, Align::Centre, m_kindCell);
    appendCell(out, Align::Centre, m_payerCell);
    // Fields are not trimmed. A bank field "  4" becomes "004", and the padding blanks of the
    // left-aligned fields stay in their cells.
    appendField(out, record, fields.bank, Align::Centre, Blanks::AsZero);
    appendField(out, record, fields.account, Align::Left);
    appendField(out, record, fields.registration, Align::Left);
    appendCell(out, Align::Left, m_resultCell);
    appendField(out, record, fields.date, Align::Centre);
    appendField(out, record, fields.serial, Align::Centre);
}

void Eb11RowWriter::updatePayer(QByteArrayView record)
{
    const CmsField &payer = eb11Fields().payer;
    const QByteArrayView field = payer.bytes(record);
    // The result is ignored: when the field is no number, m_payerCell keeps the previous record's
    // text.
    if (isAscii(field))
        readPayerNumber(trimmedAscii(field), m_payerCell);
    else
        readPayerNumber(ByteMid(record, payer.start, payer.width).trimmed().toLatin1(), m_payerCell);
}

void Eb11RowWriter::appendField(QByteArray &out, QByteArrayView record, const CmsField &cmsField, Align align,
                                Blanks blanks)
{
    const QByteArrayView field = cmsField.bytes(record);
    if (!isAscii(field)) {
        QString text = ByteMid(record, cmsField.start, cmsField.width);
        if (blanks == Blanks::AsZero)
            text.replace(u' ', u'0');
        appendText(out, text, align);
        return;
    }
    // cellText() on the bytes themselves.
    out += align == Align::Left ? kLeftCell : kCentreCell;
    const qsizetype begin = out.size();
    // Room for every byte plus the one blank written for an empty cell; the buffer is cut back to
    // what was written once the loop ends.
    out.resize(begin + field.size() + 1);
    char *const first = out.data() + begin;
    char *to = first;
    bool atStart = true;
    for (char c : field) {
        // A NUL becomes a blank before the AsZero rule, so a NUL in the bank field is written as
        // '0'.
        if (c == '\0')
            c = ' ';
        if (blanks == Blanks::AsZero && c == ' ')
            c = '0';
        if (align == Align::Left && (c == '\n' || c == '\r'))
            continue;
        // A skipped line break does not clear atStart, so, as in cellText(), the first byte kept
        // is the only one tested for an apostrophe.
        if (std::exchange(atStart, false) && c == '\'')
            continue;
        *to++ = c;
    }
    if (to == first)
        *to++ = ' ';
    out.resize(to - out.constData());
    out += kCellEnd;
}

void Eb11RowWriter::appendCell(QByteArray &out, Align align, QByteArrayView cell)
{
    out += align == Align::Left ? kLeftCell : kCentreCell;
    out += cell;
    out += kCellEnd;
}

void Eb11RowWriter::appendText(QByteArray &out, const QString &value, Align align)
{
    const QString text = cellText(value, align == Align::Left);
    // ASCII text is already its CP949 bytes, so Latin-1 conversion gives them without the codec.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        appendCell(out, align, text.toLatin1());
        return;
    }
    // The Korean texts of a file repeat (headings, a few names): each is converted once.
    auto cached = m_encoded.constFind(text);
    if (cached == m_encoded.cend()) {
        constexpr qsizetype kCacheLimit = 256;
        // The whole cache is dropped at 256 entries, which bounds its memory when a file holds
        // many distinct texts.
        if (m_encoded.size() >= kCacheLimit)
            m_encoded.clear();
        cached = m_encoded.insert(text, TextCodec::cp949().encode(text));
    }
    appendCell(out, align, *cached);
}

}  // namespace norva
