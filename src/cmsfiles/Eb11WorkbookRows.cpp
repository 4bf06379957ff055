#include "cmsfiles/Eb11WorkbookRows.h"

#include "cmsfiles/RecordReader.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace norva {
namespace {

enum class Align { Left, Centre };

struct Column {
    const char16_t *heading;
    Align align;
};

constexpr std::array<Column, Eb11RowWriter::kColumnCount> kColumns{{
    {u"신청구분", Align::Centre},
    {u"납부자번호", Align::Centre},
    {u"은행코드", Align::Centre},
    {u"계좌번호", Align::Left},
    {u"주민/법인번호", Align::Left},
    {u"처리결과", Align::Left},
    {u"신청일자", Align::Centre},
    {u"번호", Align::Centre},
}};

QString cellText(const QString &value, Align align)
{
    QString text = value;
    if (align == Align::Left) {
        text.remove(u'\n');
        text.remove(u'\r');
    }
    if (text.startsWith(u'\''))
        text.remove(0, 1);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString kindText(const QString &code)
{
    if (code == u"1")
        return QStringLiteral("신규");
    if (code == u"3")
        return QStringLiteral("해지");
    if (code == u"7")
        return QStringLiteral("임의해지");
    return {};
}

// The whole part of a number as the Windows program printed it: a leading blank for values of 0 and
// more, at most 15 significant digits (beyond that in E notation). Empty when the field is no number.
QString payerNumberText(const QString &field)
{
    QByteArray text = field.trimmed().toLatin1();
    if (text.startsWith('+'))
        text.remove(0, 1);
    double value = 0;
    const char *end = text.constData() + text.size();
    const auto [stop, error] = std::from_chars(text.constData(), end, value);
    if (text.isEmpty() || error != std::errc() || stop != end || !std::isfinite(value))
        return {};
    value = std::trunc(value) + 0.0;  // + 0.0 turns -0 into 0
    constexpr double kExactDigits = 1e15;
    const QString digits = std::abs(value) < kExactDigits ? QString::number(static_cast<qint64>(value))
                                                          : QString::number(value, 'g', 15).toUpper();
    return value >= 0 ? u' ' + digits : digits;
}

}  // namespace

Eb11RowWriter::Eb11RowWriter(QString fileName, QString orgCode)
    : m_fileName(std::move(fileName)), m_orgCode(orgCode.trimmed())
{
}

Eb11RowWriter::Outcome Eb11RowWriter::convert(QByteArrayView record)
{
    const char kind = record.isEmpty() ? ' ' : record.front();
    if (kind == 'T')
        return {{}, {}, true};
    if (kind != 'H' && kind != 'R')
        return {{}, QStringLiteral("잘못된 승인의뢰(EB11)파일 입니다.(처리불가능)"), false};
    if (kind == 'H' && ByteMid(record, 20, 8).trimmed() != m_fileName)
        return {{}, QStringLiteral("파일명과 파일일자가 맞지 않습니다.(처리불가능)"), false};
    if (ByteMid(record, 10, 10).trimmed() != m_orgCode)
        return {{}, QStringLiteral("이용기관코드가 다른파일입니다.(처리불가능)"), false};
    if (kind == 'R')
        return dataRow(record);
    Values headings;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        headings[i] = QString::fromUtf16(kColumns[i].heading);
    return {row(headings), {}, false};
}

// Most cells are plain ASCII and are copied as they are; the few Korean texts of a file (the kinds, the
// result, the headings) are converted once.
void Eb11RowWriter::appendCp949(QByteArray &out, const QString &text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        out += text.toLatin1();
        return;
    }
    auto cached = m_encoded.constFind(text);
    if (cached == m_encoded.cend()) {
        constexpr qsizetype kCacheLimit = 256;
        if (m_encoded.size() >= kCacheLimit)
            m_encoded.clear();
        cached = m_encoded.insert(text, TextCodec::cp949().encode(text));
    }
    out += *cached;
}

QByteArray Eb11RowWriter::row(const Values &values)
{
    constexpr qsizetype kTypicalRowBytes = 512;
    QByteArray line;
    line.reserve(kTypicalRowBytes);
    line += "<TR>";
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        line += kColumns[i].align == Align::Left ? QByteArrayView("<TD  class=xl24  >") : QByteArrayView("<TD  class=xl25   >");
        appendCp949(line, cellText(values[i], kColumns[i].align));
        line += "</TD>";
    }
    line += "</TR>\r\n";
    return line;
}

Eb11RowWriter::Outcome Eb11RowWriter::dataRow(QByteArrayView record)
{
    const QString kind = kindText(ByteMid(record, 26, 1));
    if (!kind.isEmpty())
        m_kind = kind;
    const QString payer = payerNumberText(ByteMid(record, 27, 20));
    if (!payer.isEmpty())
        m_payer = payer;
    const Values values{m_kind,
                        m_payer,
                        ByteMid(record, 47, 7).replace(u' ', u'0'),
                        ByteMid(record, 54, 16),
                        ByteMid(record, 70, 16),
                        QStringLiteral("기관만료내역-파일 미적용"),
                        ByteMid(record, 20, 6),
                        ByteMid(record, 2, 8)};
    return {row(values), {}, false};
}

}  // namespace norva
