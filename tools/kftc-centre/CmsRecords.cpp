#include "CmsRecords.h"

#include <QRegularExpression>

namespace kftccentre {
namespace {

constexpr int kAmountPos = 86;
constexpr int kAmountWidth = 13;

QByteArray field(const QByteArray &record, int position, int width)
{
    return record.mid(position - 1, width);
}

void put(QByteArray &record, int position, const QByteArray &value)
{
    record.replace(position - 1, value.size(), value);
}

QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

qint64 number(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

QByteArray recordAt(const QByteArray &bytes, int length, qsizetype index)
{
    return bytes.mid(index * length, length);
}

}  // namespace

bool isCmsFileName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^EB(11|12|13|14|21|22)(0[1-9]|1[0-2])([0-2][0-9]|3[01])$"));
    return pattern.match(name).hasMatch();
}

QString typeOf(const QString &name)
{
    return name.mid(2, 2);
}

int recordLength(const QString &type)
{
    if (type == u"11" || type == u"12" || type == u"13" || type == u"14")
        return 120;
    if (type == u"21" || type == u"22")
        return 150;
    return 0;
}

QString headerDate(const QByteArray &bytes)
{
    const QByteArray text = field(bytes.left(120), 28, 6);
    bool ok = false;
    text.toInt(&ok);
    if (!ok || text.size() != 6)
        return {};
    const int yy = text.left(2).toInt();
    const QDate date(yy < 30 ? 2000 + yy : 1900 + yy, text.mid(2, 2).toInt(), text.mid(4, 2).toInt());
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

FileFacts trailerFacts(const QByteArray &bytes, const QString &name)
{
    FileFacts facts;
    facts.fileDate = headerDate(bytes);
    const int length = recordLength(typeOf(name));
    if (length == 0 || bytes.size() < length)
        return facts;
    const QByteArray trailer = recordAt(bytes, length, bytes.size() / length - 1);
    facts.totalCount = number(field(trailer, 28, 8));
    if (length == 150)
        facts.totalAmount = number(field(trailer, 44, 13));
    return facts;
}

FileFacts judge(const QByteArray &bytes, const QString &name, const QString &orgCode)
{
    FileFacts facts = trailerFacts(bytes, name);
    const int length = recordLength(typeOf(name));
    const qsizetype records = length ? bytes.size() / length : 0;
    auto fail = [&facts](int status, const QString &message) {
        facts.status = status;
        facts.message = message;
        return facts;
    };
    if (length == 0 || bytes.size() % length != 0 || records < 2)
        return fail(4, QStringLiteral("레코드 길이 오류 (%1바이트 단위가 아닙니다)").arg(length));
    if (!recordAt(bytes, length, 0).startsWith('H') || !recordAt(bytes, length, records - 1).startsWith('T'))
        return fail(3, QStringLiteral("헤더/트레일러 구성 오류"));
    for (qsizetype i = 1; i < records - 1; ++i) {
        if (!recordAt(bytes, length, i).startsWith('R'))
            return fail(3, QStringLiteral("데이터 레코드 구분 오류 (%1번째 레코드)").arg(i + 1));
    }
    if (QString::fromLatin1(field(bytes, 10, 10)).trimmed() != orgCode.trimmed())
        return fail(3, QStringLiteral("이용기관코드 불일치"));
    if (facts.fileDate.isEmpty())
        return fail(3, QStringLiteral("파일일자 오류"));
    if (facts.totalCount != records - 2)
        return fail(2, QStringLiteral("트레일러 총건수 불일치 (트레일러 %1건, 데이터 %2건)").arg(facts.totalCount).arg(records - 2));
    return facts;
}

QByteArray buildFile(const QString &name, const QDate &date, const QString &orgCode, int records)
{
    const int length = recordLength(typeOf(name));
    const QByteArray org = orgCode.toLatin1().leftJustified(10, ' ', true);
    const QByteArray yymmdd = date.toString(QStringLiteral("yyMMdd")).toLatin1();
    QByteArray file;
    QByteArray header(length, ' ');
    put(header, 1, "H" + digits(0, 8) + org + name.toLatin1() + yymmdd);
    file += header;
    qint64 amount = 0;
    for (int serial = 1; serial <= records; ++serial) {
        QByteArray record(length, ' ');
        put(record, 1, "R" + digits(serial, 8) + org + yymmdd + "1" + digits(serial, 20) + "004    "
                           + digits(1000 + serial, 16) + digits(8001011000000 + serial, 16));
        if (length == 150)
            put(record, kAmountPos, digits(10000 * serial, kAmountWidth));
        amount += 10000 * serial;
        file += record;
    }
    QByteArray trailer(length, ' ');
    put(trailer, 1, "T" + digits(records + 1, 8) + org + QByteArray(8, ' ') + digits(records, 8) + digits(records, 8));
    if (length == 150)
        put(trailer, 44, digits(amount, 13) + digits(0, 8) + digits(0, 13));
    else
        put(trailer, 44, digits(0, 8) + digits(0, 8) + digits(0, 8));
    file += trailer;
    return file;
}

QByteArray answerFile(const QByteArray &request, const QString &answerName, int refused, qint64 *acceptedCount,
                      qint64 *acceptedAmount)
{
    const int length = recordLength(typeOf(answerName));
    QByteArray answer = request;
    put(answer, 20, answerName.toLatin1());
    const qsizetype records = answer.size() / length;
    *acceptedCount = 0;
    *acceptedAmount = 0;
    for (qsizetype i = 1; i < records - 1; ++i) {
        const bool accepted = i < records - 1 - refused;
        answer.replace(i * length + length - 4, 4, accepted ? "0000" : "1001");
        if (accepted) {
            ++*acceptedCount;
            if (length == 150)
                *acceptedAmount += number(field(recordAt(answer, length, i), kAmountPos, kAmountWidth));
        }
    }
    if (length == 150) {
        QByteArray trailer = recordAt(answer, length, records - 1);
        put(trailer, 36, digits(*acceptedCount, 8) + digits(*acceptedAmount, 13) + digits(0, 8) + digits(0, 13));
        answer.replace((records - 1) * length, length, trailer);
    }
    return answer;
}

}  // namespace kftccentre
