#include "cmsfiles/Eb11WorkbookRows.h"

#include "cmsfiles/RecordReader.h"
#include "platform/TextCodec.h"

#include <array>
#include <cmath>

namespace norva {
namespace {

enum class Align { Left, Centre };

struct Column {
    const char16_t *heading;
    Align align;
};

constexpr std::array<Column, 8> kColumns{{{u"신청구분", Align::Centre},
                                          {u"납부자번호", Align::Centre},
                                          {u"은행코드", Align::Centre},
                                          {u"계좌번호", Align::Left},
                                          {u"주민/법인번호", Align::Left},
                                          {u"처리결과", Align::Left},
                                          {u"신청일자", Align::Centre},
                                          {u"번호", Align::Centre}}};

using Values = std::array<QString, kColumns.size()>;

QString cell(const QString &value, Align align)
{
    QString text = value;
    if (align == Align::Left) {
        text.remove(u'\n');
        text.remove(u'\r');
    }
    if (text.startsWith(u'\''))
        text.remove(0, 1);
    if (text.isEmpty())
        text = QStringLiteral(" ");
    return (align == Align::Left ? QStringLiteral("<TD  class=xl24  >") : QStringLiteral("<TD  class=xl25   >")) + text +
           QStringLiteral("</TD>");
}

QByteArray row(const Values &values)
{
    QString line = QStringLiteral("<TR>");
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        line += cell(values[i], kColumns[i].align);
    line += QStringLiteral("</TR>\r\n");
    return TextCodec::cp949().encode(line);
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
    bool ok = false;
    double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {};
    value = std::trunc(value) + 0.0;  // + 0.0 turns -0 into 0
    const QString digits = QString::number(value, 'g', 15).toUpper();
    return value >= 0 ? u' ' + digits : digits;
}

QString orgCodeStopReason()
{
    return QStringLiteral("이용기관코드가 다른파일입니다.(처리불가능)");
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
        return {{}, orgCodeStopReason(), false};
    if (kind == 'R')
        return dataRow(record);
    Values headings;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        headings[i] = QString::fromUtf16(kColumns[i].heading);
    return {row(headings), {}, false};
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
