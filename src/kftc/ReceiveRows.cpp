/*
 * Turns KFTC's 10-field receive records into LV4 rows and defines LV4's two column layouts. The
 * layouts share one alignment list and differ only in their last three headings and two widths.
 * The leading '|' of each heading list leaves column 0 without a heading, matching the empty first
 * text of every row.
 */
#include "kftc/ReceiveRows.h"

#include "cmsfiles/DisplayFormat.h"
#include "kftc/KftcFormats.h"

namespace norva {

QList<ListColumn> receiveColumns(ReceiveLayout layout)
{
    const QString alignments = QStringLiteral("0,2,0,2,1,2,1,1,1,1,2");
    if (layout == ReceiveLayout::Receivable)
        return listLayout(QStringLiteral("|파일명|파일경로|파일처리일자|파일크기|수신결과|전체건수|전체금액|부분출금건수|"
                                         "부분출금금액|수신완료시각"),
                          QStringLiteral("300,1000,0,1300,1300,1200,900,1200,1300,1300,1800"), alignments);
    return listLayout(QStringLiteral("|파일명|파일경로|파일처리일자|파일크기|수신결과|전체건수|전체금액|정상건수|정상금액|"
                                     "송신시간"),
                      QStringLiteral("300,1000,0,1300,1300,1200,900,1200,900,1200,1800"), alignments);
}

QString ReceiveStatusText(const QString &code)
{
    // Trimmed so a padded code such as " 08" still matches.
    const QString c = code.trimmed();
    if (c == u"06")
        return QStringLiteral("미수신");
    if (c == u"08")
        return QStringLiteral("수신완료");
    if (c == u"09")
        return QStringLiteral("기간만료파일");
    // An unknown code is shown in brackets, e.g. "07" gives "[07] : " followed by the notice.
    return u'[' + c + QStringLiteral("] : 알수없는 상태값입니다. 1599-0101 연락 바랍니다.");
}

QList<ListRow> receiveRows(const QList<QStringList> &records)
{
    QList<ListRow> rows;
    for (const QStringList &f : records) {
        const QString date = FormatStampText(f[2]);
        const QString status = ReceiveStatusText(f[4]);
        const QString time = FormatStampText(f[9]);
        // Column 0 stays empty; fields 0 and 1 fill columns 1 and 2, the date column 3, the size
        // with "byte" column 4, and the status column 5.
        QStringList texts{QString(), f[0], f[1], date, formatGroupedNumber(f[3]) + QStringLiteral("byte"), status};
        // Fields 5 to 8 are grouped as numbers, then field 9 as a time stamp ends the row.
        for (int k = 5; k <= 8; ++k)
            texts.append(formatGroupedNumber(f[k]));
        texts << time;
        const QString tip = QStringList{QStringLiteral("파일명:") + f[0], QStringLiteral("파일처리일자:") + date,
                                        QStringLiteral("수신결과:") + status, QStringLiteral("송신종료시간:") + time}
                                .join(QStringLiteral(", \n"));
        // Keys run TM1, TM2 and so on in record order, since rows.size() grows by one each pass.
        rows.append({QStringLiteral("TM") + QString::number(rows.size() + 1), texts, 0, tip});
    }
    return rows;
}

}  // namespace norva
