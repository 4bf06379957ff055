/*
 * Scrambles each character of a trimmed text into four hex digits with a random noise byte, and
 * reverses it. For example, 'A' (41) with noise 2F gives "412F", which is stored as "124F".
 * Decoding reads the third and first digits back as "41".
 */
#include "config/SavedText.h"

#include <QRandomGenerator>

namespace norva {

QString EncodeSavedText(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString result;
    for (const QChar c : trimmed) {
        const uint noise = 16 + QRandomGenerator::global()->bounded(244u);
        const QString t = QString::number(c.unicode(), 16).toUpper() + QString::number(noise, 16).toUpper();
        result += t.mid(1, 2) + t.at(0) + t.back();
    }
    return result;
}

QString DecodeSavedText(const QString &encoded)
{
    const QString trimmed = encoded.trimmed();
    QString result;
    for (qsizetype i = 0; i < trimmed.size(); i += 4) {
        const QString hex = trimmed.mid(i + 2, 1) + trimmed.mid(i, 1);
        bool ok = false;
        const uint code = hex.toUInt(&ok, 16);
        if (ok)
            result += QChar(static_cast<char16_t>(code));
    }
    return result;
}

}  // namespace norva
