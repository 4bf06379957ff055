#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace norva {

// Korean code pages through iconv. CP949 (Windows "code page 949") is the file and database byte form;
// EUC-KR is its strict subset, kept for peers that accept nothing else.
class TextCodec {
public:
    static const TextCodec &cp949();
    static const TextCodec &eucKr();

    // Characters the code page lacks become '?', one for each character.
    QByteArray encode(const QString &text) const;
    // A byte that starts no character of the code page becomes U+FFFD and decoding goes on with the next
    // byte, so a broken or cut character never takes a following byte with it.
    QString decode(const QByteArray &bytes) const;
    QString decode(const char *data, qsizetype size) const;
    // True when every character of the text has a form in the code page (encoding gives the text back).
    bool canCarry(const QString &text) const;

    ~TextCodec();
    TextCodec(const TextCodec &) = delete;
    TextCodec &operator=(const TextCodec &) = delete;

private:
    class Tables;
    explicit TextCodec(const char *iconvName);
    std::unique_ptr<Tables> m_tables;
};

}  // namespace norva
