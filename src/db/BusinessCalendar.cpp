/*
 * Works out business days by testing each date with a HolidayTest and stepping a day at a time.
 * The Database overloads wrap IsHoliday, which sends one query per date tested.
 */
#include "db/BusinessCalendar.h"

#include "db/Database.h"
#include "db/SqlText.h"

namespace norva {

namespace {

HolidayTest askingDatabase(Database &db)
{
    // The lambda keeps a reference to db, so the Database must outlive the returned HolidayTest.
    return [&db](const QDate &date) { return IsHoliday(db, date); };
}

QDate nextBusinessDayFrom(QDate date, const HolidayTest &isHoliday)
{
    // Returns the date itself when it is not a holiday.
    while (isHoliday(date))
        date = date.addDays(1);
    return date;
}

}  // namespace

bool isWeekend(const QDate &date)
{
    return date.dayOfWeek() == Qt::Saturday || date.dayOfWeek() == Qt::Sunday;
}

bool IsHoliday(Database &db, const QDate &date)
{
    const ResultSet result = db.DbQuery(QStringLiteral(" select count(inday) from orusystem.holiday where inday='")
                                        + sqlEscape(date.toString(QStringLiteral("yyyy-MM-dd"))) + u'\'');
    // Saturdays and Sundays count as holidays whatever the table says. The query is still sent for
    // them.
    return result.field(0).toInt64() > 0 || isWeekend(date);
}

QDate AddBusinessDays(const QDate &date, qint16 n, const HolidayTest &isHoliday)
{
    // A negative n is treated like 0. For n = 1 from a Friday with no listed holidays, Saturday
    // and Sunday are skipped and Monday is returned.
    if (n <= 0)
        return nextBusinessDayFrom(date, isHoliday);
    QDate day = date;
    for (qint16 i = 0; i < n; ++i)
        day = nextBusinessDayFrom(day.addDays(1), isHoliday);
    return day;
}

QDate AddBusinessDays(Database &db, const QDate &date, qint16 n)
{
    return AddBusinessDays(date, n, askingDatabase(db));
}

QDate PreviousBusinessDay(const QDate &date, const HolidayTest &isHoliday)
{
    // Starts from the day before, so the date itself is never returned.
    QDate day = date.addDays(-1);
    while (isHoliday(day))
        day = day.addDays(-1);
    return day;
}

QDate PreviousBusinessDay(Database &db, const QDate &date)
{
    return PreviousBusinessDay(date, askingDatabase(db));
}

}  // namespace norva
