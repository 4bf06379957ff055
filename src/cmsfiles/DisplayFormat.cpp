#include "cmsfiles/DisplayFormat.h"

#include <algorithm>

namespace norva {

QString formatGroupedNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return text;
    const QString digits = QString::number(value < 0 ? -value : value);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return value < 0 ? u'-' + grouped : grouped;
}

QString formatFileDate(const QString &text)
{
    const bool digitsOnly = !text.isEmpty() && text.size() <= 8 &&
                            std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitsOnly)
        return text;
    const QString padded = text.rightJustified(8, u'0');
    return padded.left(4) + u'-' + padded.mid(4, 2) + u'-' + padded.mid(6, 2);
}

}  // namespace norva
