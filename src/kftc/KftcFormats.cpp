/*
 * Turns raw module replies into display text and builds list layouts. It covers stamps, send
 * status codes, additional-service response texts and date-picker strings. Only AddServiceCodeText
 * touches the database; the others work on their inputs alone.
 */
#include "kftc/KftcFormats.h"

#include "db/Database.h"
#include "db/SqlText.h"

#include <QHash>
#include <QStringList>

namespace norva {

QString FormatStampText(const QString &text)
{
    const QString t = text.trimmed();
    // The characters are only split, not checked: "20240501" becomes "2024-05-01".
    if (t.size() == 8)
        return t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2);
    if (t.size() == 14)
        return t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2) + u' ' + t.mid(8, 2) + u':' + t.mid(10, 2) + u':'
               + t.mid(12, 2);
    return {};
}

QString SendStatusText(const QString &code)
{
    static const QHash<int, QString> texts{
        {0, QStringLiteral("재 전송요 (전송중 오류)")},
        {1, QStringLiteral("처리중")},
        {2, QStringLiteral("재 전송요 (합계금액 오류)")},
        {3, QStringLiteral("재 전송요 (검증 오류)")},
        {4, QStringLiteral("재 전송요 (Data 오류)")},
        {5, QStringLiteral("재 전송요 (센터 장애)")},
        {6, QStringLiteral("전송후 미확인")},
        {7, QStringLiteral("재 확인요")},
        {8, QStringLiteral("완료")},
        {9, QStringLiteral("센터처리 완료")},
        {10, QStringLiteral("수신불능 오류")},
        {11, QStringLiteral("DSA 검증중")},
        {77, QStringLiteral("취소처리")},
    };
    bool ok = false;
    // Only the integer part counts. For example, " 8.7 " reads as 8, and 77 has its own text. A
    // code of 12 is in range but not in the table, so value() returns an empty text.
    const double value = code.trimmed().toDouble(&ok);
    // Written so that a reply that is no number ("nan") fails too: it is an unknown status.
    if (!ok || !(value >= 0 && value <= 1000))
        return {};
    // The cast truncates toward zero, so any value from 0 up to but not including 1 reads as
    // status 0.
    return texts.value(static_cast<int>(value));
}

QString AddServiceCodeText(Database &db, const QString &code)
{
    // The code is trimmed and escaped before it goes into the query.
    ResultSet rs = db.DbQuery(QStringLiteral("SELECT `rescode`, `restext`, `resdetail`, `sel`, `register`, `fee` FROM "
                                             "orusystem.`addservice_code`")
                              + QStringLiteral(" WHERE `rescode`='") + sqlEscape(code.trimmed()) + u'\'');
    QString text;
    // If several rows match, the last one's text wins; if none match, the result is an empty text.
    for (; !rs.eof(); rs.moveNext())
        text = rs.field(QStringLiteral("restext")).text().trimmed();
    return text;
}

QList<ListColumn> listLayout(const QString &headers, const QString &widths, const QString &alignments)
{
    const QStringList h = headers.split(u'|'), w = widths.split(u','), a = alignments.split(u',');
    QList<ListColumn> columns;
    for (qsizetype i = 0; i < h.size(); ++i) {
        // The headers set the column count. A missing width or alignment reads as 0, giving a zero
        // width and left alignment, and so does any alignment value other than 1 or 2.
        const int align = a.value(i).toInt();
        columns.append({h[i], w.value(i).toInt(),
                        align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft});
    }
    return columns;
}

QString withoutDateSeparators(const QString &date)
{
    // Only "-" and "/" are removed from a copy of the text: "2024-05/01" becomes "20240501", and
    // the input is unchanged.
    return QString(date).remove(u'-').remove(u'/');
}

}  // namespace norva
