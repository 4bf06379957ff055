/*
 * Builds LV3's columns and rows for KFTC's send results, at 12 fields a record, and for the files
 * whose sending can still be cancelled, at 10 fields. sendResultRows picks the row builder by
 * layout and numbers the keys TM1, TM2 and so on in record order. refreshSendResults splits the
 * records with fieldsPerRecord of the same layout, so each record holds every field read here.
 */
#include "kftc/SendResultRows.h"

#include "cmsfiles/DisplayFormat.h"
#include "kftc/KftcFormats.h"

namespace norva {
namespace {

QString tip(const QStringList &parts)
{
    return parts.join(QStringLiteral(", \n"));
}

ListRow sendResultRow(const QStringList &f)
{
    // A send-result record: field 2 is the status code, fields 3 to 8 are grouped numbers, 9 and
    // 10 are shown as they are (10 also as the tip's error message), and 11 is the time stamp.
    const QString status = SendStatusText(f[2]);
    const QString time = FormatStampText(f[11]);
    QStringList texts{QString(), f[0], f[1], status};
    for (int k = 3; k <= 8; ++k)
        texts.append(formatGroupedNumber(f[k]));
    texts << f[9] << f[10] << time;
    return {{}, texts, 0,
            tip({QStringLiteral("파일명:") + f[0], QStringLiteral("송신결과:") + status,
                 QStringLiteral("에러메시지:") + f[10], QStringLiteral("송신시간:") + time})};
}

ListRow cancellableRow(const QStringList &f)
{
    // A cancellable record has the shape of a receive record, but its status is worded by
    // SendStatusText.
    const QString date = FormatStampText(f[2]);
    const QString status = SendStatusText(f[4]);
    const QString time = FormatStampText(f[9]);
    QStringList texts{QString(), f[0], f[1], date, formatGroupedNumber(f[3]) + QStringLiteral("byte"), status};
    for (int k = 5; k <= 8; ++k)
        texts.append(formatGroupedNumber(f[k]));
    texts << time;
    return {{}, texts, 0,
            tip({QStringLiteral("파일명:") + f[0], QStringLiteral("파일처리일자:") + date,
                 QStringLiteral("수신결과:") + status, QStringLiteral("송신시간:") + time})};
}

}  // namespace

QList<ListColumn> sendResultColumns(SendResultLayout layout)
{
    if (layout == SendResultLayout::SendResults)
        return listLayout(QStringLiteral("|파일명|업무형태|송신결과|전체건수|전체금액|정상건수|정상금액|센터오류건수|"
                                         "센터오류금액|오류확인|에러메시지|송신시각"),
                          QStringLiteral("0,1000,0,900,900,1200,900,1200,1300,1300,1000,2000,1800"),
                          QStringLiteral("0,2,0,0,1,1,1,1,1,1,2,0,2"));
    // Each layout has as many headings, widths and alignments as its rows have texts: 13 for send
    // results (an empty first text plus 12) and 11 for cancellable files.
    return listLayout(QStringLiteral("0|파일명|파일경로|파일처리일자|파일크기|수신결과|전체건수|전체금액|정상건수|"
                                     "정상금액|송신시간"),
                      QStringLiteral("0,1000,0,1300,1400,1200,1000,1400,1000,1400,1800"),
                      QStringLiteral("0,2,0,2,1,2,1,1,1,1,2"));
}

int fieldsPerRecord(SendResultLayout layout)
{
    // These counts match the highest field each row builder reads: index 11 for send results, 9
    // for cancellable files.
    return layout == SendResultLayout::SendResults ? 12 : 10;
}

QList<ListRow> sendResultRows(SendResultLayout layout, const QList<QStringList> &records)
{
    QList<ListRow> rows;
    for (const QStringList &record : records) {
        ListRow row = layout == SendResultLayout::SendResults ? sendResultRow(record) : cancellableRow(record);
        // Keys are set here because both builders return their rows with an empty key.
        row.key = QStringLiteral("TM") + QString::number(rows.size() + 1);
        rows.append(row);
    }
    return rows;
}

}  // namespace norva
