#pragma once

#include <QByteArrayView>
#include <QtEndian>

namespace norva {

// Fields of ASCII digits read eight bytes at a time: a large CMS file holds millions of them.

// Eight bytes from anywhere in memory as one word, the first byte lowest.
inline quint64 wordAt(const char *bytes)
{
    return qFromLittleEndian<quint64>(bytes);
}

// Eight ASCII digits as a number, all at once: pairs, then fours, then the eight, each step one multiply.
inline quint64 eightDigits(quint64 littleEndianDigits)
{
    const quint64 bytes = littleEndianDigits - 0x3030303030303030;
    const quint64 pairs = (bytes * 10 + (bytes >> 8)) & 0x00FF00FF00FF00FF;
    const quint64 fours = (pairs * 100 + (pairs >> 16)) & 0x0000FFFF0000FFFF;
    return (fours * 10000 + (fours >> 32)) & 0xFFFFFFFF;
}

// The number in a field of ASCII digits (at most eighteen). Inlined where every record is read: the usual
// widths, eight to sixteen digits, are two words without a loop.
Q_ALWAYS_INLINE qint64 numberIn(QByteArrayView digits)
{
    const qsizetype width = digits.size();
    if (width == 8)
        return static_cast<qint64>(eightDigits(wordAt(digits.data())));
    qint64 value = 0;
    if (const qsizetype leading = width % 8; leading != 0 && width > 8) {
        // The leading digits as the last of eight, behind zeros: shifted up into place, zeros put below.
        const int shift = static_cast<int>(8 * (8 - leading));
        const quint64 word = (wordAt(digits.data()) << shift) | (0x3030303030303030 >> (64 - shift));
        value = static_cast<qint64>(eightDigits(word));
        digits = digits.sliced(leading);
    }
    for (; digits.size() >= 8; digits = digits.sliced(8))
        value = value * 100'000'000 + static_cast<qint64>(eightDigits(wordAt(digits.data())));
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

}  // namespace norva
