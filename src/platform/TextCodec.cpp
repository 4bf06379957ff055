#include "platform/TextCodec.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>

namespace norva {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::uint16_t kNoBytes = 0xFFFF;  // the code page has no form for the character

// What iconv makes of one short input converted on its own: the output, how much input it took, and whether
// it failed because the input ended inside a character.
struct Conversion {
    bool converted = false;
    bool incomplete = false;
    QByteArray output;
};

class Converter {
public:
    Converter(const char *from, const char *to) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (usable())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool usable() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converted means iconv took the whole input without an error. glibc's CP949 converter consumes some
    // sequences it cannot convert before it reports EILSEQ, so what it consumed alone proves nothing.
    Conversion convert(const char *input, size_t size)
    {
        Conversion result;
        if (!usable())
            return result;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(input);
        size_t inLeft = size;
        char buffer[16];
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(m_cd, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        result.output = QByteArray(buffer, static_cast<qsizetype>(out - buffer));
        result.converted = rc != static_cast<size_t>(-1) && inLeft == 0;
        result.incomplete = rc == static_cast<size_t>(-1) && error == EINVAL;
        return result;
    }

private:
    iconv_t m_cd;
};

// The one UTF-16 unit (little-endian) a conversion gave, or nothing.
std::optional<char16_t> singleUnit(const Conversion &conversion)
{
    if (!conversion.converted || conversion.output.size() != 2)
        return std::nullopt;
    const auto low = static_cast<unsigned char>(conversion.output[0]);
    const auto high = static_cast<unsigned char>(conversion.output[1]);
    const char16_t unit = static_cast<char16_t>(low | (high << 8));
    if (QChar::isSurrogate(unit))
        return std::nullopt;
    return unit;
}

}  // namespace

// Every byte, byte pair and character is judged once, by what iconv reports for it alone, and looked up
// afterwards: the text itself never passes through iconv, so no converter quirk can shift or cut it. Tables
// fill lazily, a lead byte's row or a block of 256 characters at a time, when text first needs them.
class TextCodec::Tables {
public:
    explicit Tables(const char *iconvName) : m_name(iconvName) {}

    enum class ByteKind : std::uint8_t { Invalid, Single, Lead };

    ByteKind kind(unsigned char byte) const
    {
        std::call_once(m_singlesOnce, [this] { fillSingles(); });
        return m_kind[byte];
    }
    char16_t single(unsigned char byte) const { return m_single[byte]; }  // after kind()

    // The character of a lead byte and its trail byte, or 0 (no pair of these code pages stands for NUL).
    char16_t pair(unsigned char lead, unsigned char trail) const
    {
        std::call_once(m_rowOnce[lead], [this, lead] { fillRow(lead); });
        return m_pairs[lead][trail];
    }

    // The code page's bytes of a BMP character: below 0x100 one byte, otherwise a lead and a trail byte.
    std::uint16_t bytesOf(char16_t unit) const
    {
        const unsigned block = unit >> 8;
        std::call_once(m_blockOnce[block], [this, block] { fillBlock(block); });
        return m_encoded[block][unit & 0xFF];
    }

private:
    void fillSingles() const
    {
        Converter converter(m_name, "UTF-16LE");
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char input = static_cast<char>(byte);
            const Conversion conversion = converter.convert(&input, 1);
            const std::optional<char16_t> unit = singleUnit(conversion);
            m_single[byte] = unit.value_or(0);
            m_kind[byte] = unit                   ? ByteKind::Single
                           : conversion.incomplete ? ByteKind::Lead
                                                   : ByteKind::Invalid;
        }
    }

    void fillRow(unsigned char lead) const
    {
        Converter converter(m_name, "UTF-16LE");
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char input[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            m_pairs[lead][trail] = singleUnit(converter.convert(input, 2)).value_or(0);
        }
    }

    void fillBlock(unsigned block) const
    {
        Converter converter("UTF-16LE", m_name);
        for (unsigned low = 0; low < 256; ++low) {
            const char16_t unit = static_cast<char16_t>(block << 8 | low);
            std::uint16_t bytes = kNoBytes;
            if (!QChar::isSurrogate(unit)) {
                const char input[2] = {static_cast<char>(low), static_cast<char>(block)};
                const Conversion conversion = converter.convert(input, 2);
                const QByteArray &out = conversion.output;
                // Two bytes only as a lead byte (high bit set) and a trail, so they never read as one byte.
                if (conversion.converted && out.size() == 1)
                    bytes = static_cast<unsigned char>(out[0]);
                else if (conversion.converted && out.size() == 2 && (out[0] & 0x80))
                    bytes = static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                                       static_cast<unsigned char>(out[1]));
            }
            m_encoded[block][low] = bytes;
        }
    }

    const char *m_name;
    mutable std::once_flag m_singlesOnce;
    mutable std::array<ByteKind, 256> m_kind{};
    mutable std::array<char16_t, 256> m_single{};
    mutable std::array<std::once_flag, 256> m_rowOnce;
    mutable std::array<std::array<char16_t, 256>, 256> m_pairs;
    mutable std::array<std::once_flag, 256> m_blockOnce;
    mutable std::array<std::array<std::uint16_t, 256>, 256> m_encoded;
};

TextCodec::TextCodec(const char *iconvName) : m_tables(std::make_unique<Tables>(iconvName)) {}

TextCodec::~TextCodec() = default;

const TextCodec &TextCodec::cp949()
{
    static const TextCodec codec("CP949");
    return codec;
}

const TextCodec &TextCodec::eucKr()
{
    static const TextCodec codec("EUC-KR");
    return codec;
}

QByteArray TextCodec::encode(const QString &text) const
{
    QByteArray out;
    out.reserve(text.size() * 2);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;  // the Korean code pages hold nothing beyond the BMP: one '?' for the whole character
            out.append('?');
            continue;
        }
        const std::uint16_t bytes = QChar::isSurrogate(unit) ? kNoBytes : m_tables->bytesOf(unit);
        if (bytes == kNoBytes)
            out.append('?');
        else if (bytes < 0x100)
            out.append(static_cast<char>(bytes));
        else
            out.append(static_cast<char>(bytes >> 8)).append(static_cast<char>(bytes & 0xFF));
    }
    return out;
}

QString TextCodec::decode(const char *data, qsizetype size) const
{
    QString out(size, Qt::Uninitialized);  // never more characters than bytes
    char16_t *dest = reinterpret_cast<char16_t *>(out.data());
    char16_t *const begin = dest;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < size;) {
        const unsigned char byte = bytes[i];
        switch (m_tables->kind(byte)) {
        case Tables::ByteKind::Single:
            *dest++ = m_tables->single(byte);
            ++i;
            break;
        case Tables::ByteKind::Lead:
            if (const char16_t unit = i + 1 < size ? m_tables->pair(byte, bytes[i + 1]) : char16_t{0}) {
                *dest++ = unit;
                i += 2;
                break;
            }
            [[fallthrough]];
        case Tables::ByteKind::Invalid:
            *dest++ = kReplacement;
            ++i;
            break;
        }
    }
    out.truncate(dest - begin);
    return out;
}

QString TextCodec::decode(const QByteArray &bytes) const
{
    return decode(bytes.constData(), bytes.size());
}

bool TextCodec::canCarry(const QString &text) const
{
    return decode(encode(text)) == text;
}

}  // namespace norva
