/*
 * Reads fields of the current row by position or by column name, giving NULL for any out-of-range
 * case.
 */
#include "db/ResultSet.h"

namespace norva {

DbValue ResultSet::field(int index) const
{
    if (eof() || index < 0 || static_cast<std::size_t>(index) >= m_rows[m_current].size())
        return {};
    return m_rows[m_current][static_cast<std::size_t>(index)];
}

DbValue ResultSet::field(const QString &column) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // Case-insensitive; the first matching column wins.
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return field(static_cast<int>(i));
    }
    return {};
}

}  // namespace norva
