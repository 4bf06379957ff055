#pragma once

#include <QDate>
#include <QString>

namespace norva {

// Relay deadlines are "time keys" compared as text: "yymmddhh". A deadline is noon of a day, "yymmdd12";
// a file can still go while its deadline key is greater than the current key.

// The current key of a server time text "yy-mm-dd hh:nn:ss".
QString currentTimeKey(const QString &serverDateTime);
// The hour of a time key, 0-23.
int hourOfKey(const QString &timeKey);
// Noon of the date, "yymmdd12"; empty for an invalid date.
QString noonKey(const QDate &date);

// The file date of a recorded file name "EB" + type + YYMMDD: years 00-29 are 2000-2029, 30-99 are
// 1930-1999. Invalid when the name carries no date.
QDate relayFileDate(const QString &fileName);

// The value trimmed, padded with spaces and cut to exactly width characters.
QString PadRight(const QString &value, int width);

}  // namespace norva
