#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace norva {

// One field of a result row: text as the server sent it, or NULL (distinct from empty text).
class DbValue {
public:
    DbValue() = default;
    explicit DbValue(QString text) : m_text(std::move(text)) {}

    bool isNull() const { return !m_text.has_value(); }
    // NULL reads as empty text and as 0.
    QString text() const { return m_text.value_or(QString()); }
    qint64 toInt64() const { return text().trimmed().toLongLong(); }
    qint32 toInt() const { return static_cast<qint32>(toInt64()); }

private:
    std::optional<QString> m_text;
};

// A fully fetched, read-only result: a cursor over rows that the caller owns, read by zero-based position
// or by column name.
class ResultSet {
public:
    using Row = std::vector<DbValue>;

    ResultSet() = default;
    ResultSet(QStringList columns, std::vector<Row> rows) : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    bool eof() const { return m_current >= m_rows.size(); }
    void moveNext() { ++m_current; }
    void moveFirst() { m_current = 0; }

    // Fields of the current row; reading past the end or an unknown column gives NULL.
    DbValue field(int index) const;
    DbValue field(const QString &column) const;

    const QStringList &columns() const { return m_columns; }
    const std::vector<Row> &rows() const { return m_rows; }
    std::size_t rowCount() const { return m_rows.size(); }

private:
    QStringList m_columns;
    std::vector<Row> m_rows;
    std::size_t m_current = 0;
};

}  // namespace norva
