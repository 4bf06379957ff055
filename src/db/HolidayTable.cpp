/*
 * Loads every inday of orusystem.holiday into a set once, then answers from weekends and that set
 * with no further queries.
 */
#include "db/HolidayTable.h"

#include "db/Database.h"

namespace norva {

namespace {

// Drops trailing spaces only: 'ab  ' becomes 'ab', and leading spaces stay.
QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

}  // namespace

HolidayTable HolidayTable::load(Database &db)
{
    HolidayTable table;
    const ResultSet days = db.DbQuery(QStringLiteral("select inday from orusystem.holiday"));
    for (const ResultSet::Row &row : days.rows())
        table.m_days.insert(withoutTrailingBlanks(row.at(0).text()));
    return table;
}

bool HolidayTable::IsHoliday(const QDate &date) const
{
    // Dates are looked up as yyyy-MM-dd text, so only inday values in that form ever match.
    return isWeekend(date) || m_days.contains(date.toString(QStringLiteral("yyyy-MM-dd")));
}

}  // namespace norva
