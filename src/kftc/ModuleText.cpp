/*
 * Converts between QString and the code page 949 bytes the module reads and writes, into and out
 * of NUL-terminated buffers.
 */
#include "kftc/ModuleText.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace norva {

QString moduleText(const char *data, qsizetype capacity)
{
    const void *nul = std::memchr(data, '\0', static_cast<std::size_t>(capacity));
    const qsizetype length = nul ? static_cast<const char *>(nul) - data : capacity;
    return TextCodec::cp949().decode(data, length).trimmed();
}

ModuleArgument::ModuleArgument(const QString &text) : m_bytes(TextCodec::cp949().encode(text)) {}

void ModuleBuffer::setText(const QString &text)
{
    // Cut to capacity - 1 bytes so a NUL ends the text inside the capacity.
    const QByteArray bytes = TextCodec::cp949().encode(text).left(capacity() - 1);
    // Zeroing first clears any longer text left from before.
    std::fill(m_bytes.begin(), m_bytes.end(), '\0');
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin());
}

}  // namespace norva
