#pragma once

#include "db/BusinessCalendar.h"

#include <QSet>
#include <QString>

namespace norva {

class Database;

// The holiday table read once, for walks over many dates: one query however many days they step over.
// Answers exactly as IsHoliday does for every date.
class HolidayTable {
public:
    static HolidayTable load(Database &db);

    bool IsHoliday(const QDate &date) const;
    HolidayTest test() const
    {
        return [this](const QDate &date) { return IsHoliday(date); };
    }

private:
    QSet<QString> m_days;  // inday as the server compares it: trailing blanks do not count
};

}  // namespace norva
