/*
 * Cuts server time text into the "yymmddhh" keys that relay deadlines are compared by, builds noon
 * keys, and reads dates from file names. Each function stands alone and keeps no state.
 */
#include "relay/RelayKeys.h"

namespace norva {

QString currentTimeKey(const QString &serverDateTime)
{
    // Cut rather than parsed: the text already holds the digits, and a two-digit year has no century.
    return serverDateTime.mid(0, 2) + serverDateTime.mid(3, 2) + serverDateTime.mid(6, 2) + serverDateTime.mid(9, 2);
}

int hourOfKey(const QString &timeKey)
{
    // Positions 6-7 of "yymmddhh" hold the hour; a key too short for them gives 0.
    return timeKey.mid(6, 2).toInt();
}

QString noonKey(const QDate &date)
{
    if (!date.isValid())
        return {};
    return date.toString(QStringLiteral("yyMMdd")) + QStringLiteral("12");
}

QDate relayFileDate(const QString &fileName)
{
    bool yearOk = false, monthOk = false, dayOk = false;
    const int yy = fileName.mid(4, 2).toInt(&yearOk);
    const int month = fileName.mid(6, 2).toInt(&monthOk);
    const int day = fileName.mid(8, 2).toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk)
        return {};
    // For example "EB13241005" gives 2024-10-05. A month or day out of range gives an invalid
    // QDate.
    return QDate(yy < 30 ? 2000 + yy : 1900 + yy, month, day);
}

QString PadRight(const QString &value, int width)
{
    return (value.trimmed() + QString(width, u' ')).left(width);
}

}  // namespace norva
