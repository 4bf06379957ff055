#include "platform/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <string>
#include <utility>

namespace norva {
namespace {

// Opening a converter costs more than converting a record, so each thread keeps its converters.
iconv_t converter(const char *from, const char *to)
{
    struct Cache {
        std::map<std::pair<std::string, std::string>, iconv_t> converters;
        ~Cache()
        {
            for (auto &entry : converters)
                iconv_close(entry.second);
        }
    };
    thread_local Cache cache;
    const auto key = std::make_pair(std::string(from), std::string(to));
    auto found = cache.converters.find(key);
    if (found == cache.converters.end()) {
        const iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1))
            return cd;
        found = cache.converters.emplace(key, cd).first;
    }
    iconv(found->second, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return found->second;
}

// One conversion; on an unconvertible sequence the caller's `onInvalid` decides what to append and how
// many input bytes to skip.
template <typename OnInvalid>
QByteArray convert(const char *from, const char *to, const QByteArray &input, OnInvalid onInvalid)
{
    iconv_t cd = converter(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    out.reserve(input.size() * 2 + 16);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            const size_t skip = onInvalid(out, in, inLeft);
            in += skip;
            inLeft -= skip;
        }
    }
    char *outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
    return out;
}

size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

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
    return convert("UTF-8", m_name, text.toUtf8(), [](QByteArray &out, const char *in, size_t left) {
        out.append('?');
        return std::min(left, utf8SequenceLength(static_cast<unsigned char>(*in)));
    });
}

QString TextCodec::decode(const QByteArray &bytes) const
{
    const QByteArray utf8 = convert(m_name, "UTF-8", bytes, [](QByteArray &out, const char *, size_t) {
        out.append("\xEF\xBF\xBD");
        return size_t{1};
    });
    return QString::fromUtf8(utf8);
}

QString TextCodec::decode(const char *data, qsizetype size) const
{
    return decode(QByteArray::fromRawData(data, size));
}

}  // namespace norva
