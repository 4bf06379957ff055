#pragma once

#include <QtGlobal>

#include <limits>
#include <optional>

namespace norva {

// The sum of the amounts of a file's records. A file of extreme amounts can pass the range of a 64-bit
// number: the sum then stays "out of range" instead of overflowing.
class AmountSum {
public:
    void add(qint64 amount)
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        if (!m_inRange)
            return;
        if (amount > 0 ? m_total > max - amount : m_total < min - amount)
            m_inRange = false;
        else
            m_total += amount;
    }
    // Nothing once the sum left the range.
    std::optional<qint64> total() const { return m_inRange ? std::optional<qint64>(m_total) : std::nullopt; }

private:
    qint64 m_total = 0;
    bool m_inRange = true;
};

}  // namespace norva
