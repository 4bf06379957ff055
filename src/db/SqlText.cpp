/*
 * Builds SQL text pieces: quoted string literals with backslash escapes, and organisation database
 * names checked to be digits.
 */
#include "db/SqlText.h"

#include <algorithm>
#include <stdexcept>

namespace norva {

QString sqlEscape(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        // Each backslash or single quote gets a backslash before it: it's becomes it\'s.
        if (c == u'\\' || c == u'\'')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString sqlQuoted(const QString &value)
{
    return u'\'' + sqlEscape(value) + u'\'';
}

QString orgDatabase(const QString &orgDbIndex)
{
    const QString index = orgDbIndex.trimmed();
    // Surrounding blanks are trimmed first: ' 12 ' gives kam_12, while an empty or '1a' index
    // throws.
    const bool digitsOnly = !index.isEmpty() &&
                            std::all_of(index.begin(), index.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitsOnly)
        throw std::invalid_argument("organisation database index is not a number");
    return QStringLiteral("kam_") + index;
}

}  // namespace norva
