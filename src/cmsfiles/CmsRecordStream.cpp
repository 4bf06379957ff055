#include "cmsfiles/CmsRecordStream.h"

#include "cmsfiles/RecordReader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace norva {
namespace {

// Large enough that the reads cost little beside the copying, small enough that a block just read is still
// in the processor's cache when its records are judged.
constexpr qsizetype kBlockBytes = 256 * 1024;

}  // namespace

CmsRecordStream::CmsRecordStream(QIODevice &device, int recordLength)
    : m_device(device), m_length(recordLength), m_carry(2 * qsizetype(recordLength)),
      m_buffer(m_carry + std::max<qsizetype>(kBlockBytes / recordLength, 2) * recordLength, Qt::Uninitialized)
{
    refill();
}

// Reads the next block into the buffer, after the records not handed out yet, moved to just before it.
void CmsRecordStream::refill()
{
    const qsizetype kept = unread();
    std::memmove(m_buffer.data() + m_carry - kept, m_buffer.constData() + m_begin, std::size_t(kept));
    m_begin = m_carry - kept;
    m_end = m_carry;
    // A pipe hands over what it has; a block may come in pieces.
    while (m_end < m_buffer.size()) {
        const qint64 read = m_device.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (read <= 0) {
            m_failed = read < 0;
            m_atEnd = true;
            return;
        }
        m_end += read;
        m_bytesRead += read;
    }
}

bool CmsRecordStream::restIsRecord(qsizetype rest) const
{
    return rest > 0 && rest < m_length && recordCount(m_whole * m_length + rest, m_length) > m_whole;
}

void CmsRecordStream::keepTwoAhead()
{
    if (unread() < 2 * m_length && !m_atEnd)
        refill();
}

bool CmsRecordStream::next()
{
    keepTwoAhead();
    if (unread() >= m_length) {
        m_record = QByteArrayView(m_buffer.constData() + m_begin, m_length);
        m_begin += m_length;
        ++m_whole;
    } else if (restIsRecord(unread())) {
        m_blankFilledLast = QByteArray(m_buffer.constData() + m_begin, unread()).leftJustified(m_length, ' ');
        m_record = m_blankFilledLast;
        m_begin = m_end;
    } else {
        return false;
    }
    ++m_number;
    return true;
}

QByteArrayView CmsRecordStream::nextRun()
{
    keepTwoAhead();
    // A whole record stays behind the run, so that none in it is the last.
    const qsizetype count = unread() / m_length - 1;
    if (count <= 0)
        return {};
    const QByteArrayView run(m_buffer.constData() + m_begin, count * m_length);
    m_begin += run.size();
    m_whole += count;
    m_number += count;
    m_record = run.last(m_length);
    return run;
}

bool CmsRecordStream::isLast() const
{
    return unread() < m_length && !restIsRecord(unread());
}

}  // namespace norva
