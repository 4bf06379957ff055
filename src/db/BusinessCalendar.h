#pragma once

#include <QDate>

#include <functional>

namespace norva {

class Database;

// Whether a date is a bank holiday: Saturday, Sunday or a date of orusystem.holiday.
using HolidayTest = std::function<bool(const QDate &)>;

// Asks the database for this one date (one query per call).
bool IsHoliday(Database &db, const QDate &date);

// The n-th business day after the date. With n = 0: the date itself when it is a business day, else the
// next business day.
QDate AddBusinessDays(const QDate &date, qint16 n, const HolidayTest &isHoliday);
QDate AddBusinessDays(Database &db, const QDate &date, qint16 n);

// The last business day before the date.
QDate PreviousBusinessDay(const QDate &date, const HolidayTest &isHoliday);
QDate PreviousBusinessDay(Database &db, const QDate &date);

bool isWeekend(const QDate &date);

}  // namespace norva
