#include "cmsfiles/DisplayFormat.h"

#include <algorithm>

namespace norva {

QString formatGroupedNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return text;
    // The magnitude in unsigned arithmetic: the smallest 64-bit number has no positive counterpart.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    return formatGroupedNumber(value < 0, magnitude);
}

QString formatGroupedNumber(bool negative, quint64 magnitude)
{
    const QString digits = QString::number(magnitude);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return negative && magnitude != 0 ? u'-' + grouped : grouped;
}

QString formatGroupedDifference(qint64 minuend, qint64 subtrahend)
{
    // The difference of two 64-bit numbers may need 65 bits; its magnitude always fits in 64 unsigned ones,
    // and unsigned subtraction (modulo 2^64) gives it exactly.
    const bool negative = minuend < subtrahend;
    const quint64 magnitude = negative ? static_cast<quint64>(subtrahend) - static_cast<quint64>(minuend)
                                       : static_cast<quint64>(minuend) - static_cast<quint64>(subtrahend);
    return formatGroupedNumber(negative, magnitude);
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
