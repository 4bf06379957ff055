#pragma once

#include <QByteArray>
#include <QString>

namespace norva {

// Korean code pages through iconv. CP949 (Windows "code page 949") is the file and database byte form;
// EUC-KR is its strict subset, kept for peers that accept nothing else.
class TextCodec {
public:
    static const TextCodec &cp949();
    static const TextCodec &eucKr();

    // Characters the code page lacks become '?'.
    QByteArray encode(const QString &text) const;
    // Bytes that are not valid in the code page become U+FFFD.
    QString decode(const QByteArray &bytes) const;
    QString decode(const char *data, qsizetype size) const;

private:
    explicit TextCodec(const char *iconvName) : m_name(iconvName) {}
    const char *m_name;
};

}  // namespace norva
