#include "cmsfiles/CmsRecordStream.h"

#include "cmsfiles/ReadAhead.h"
#include "cmsfiles/RecordReader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <utility>

namespace norva {
namespace {

// Large enough that the reads cost little beside the copying, small enough that a block just read is still
// in the processor's cache when its records are judged.
constexpr qsizetype kBlockBytes = 256 * 1024;

}  // namespace

CmsRecordStream::CmsRecordStream(QIODevice &device, int recordLength)
    : m_device(device), m_length(recordLength), m_carry(2 * qsizetype(recordLength))
{
    const qsizetype size = m_carry + std::max<qsizetype>(kBlockBytes / recordLength, 2) * recordLength;
    ReadBlock first = readBlock(m_device, QByteArray(size, Qt::Uninitialized), m_carry);
    m_buffer = std::move(first.buffer);
    accept(first, 0);
    // A pipe's read can wait for ever; only a file is read ahead, so that stopping never waits on a writer.
    if (!m_atEnd && !m_device.isSequential()) {
        m_readAhead = std::make_unique<ReadAhead>(m_device);
        m_readAhead->fill(QByteArray(size, Qt::Uninitialized), m_carry);
    }
}

CmsRecordStream::~CmsRecordStream() = default;

void CmsRecordStream::stopReading()
{
    m_readAhead.reset();
    m_stopped = true;
}

// The buffer now holds `block`, after the `kept` bytes not handed out from the block before.
void CmsRecordStream::accept(const ReadBlock &block, qsizetype kept)
{
    m_begin = block.offset - kept;
    m_end = block.offset + block.size;
    m_bytesRead += block.size;
    m_failed = m_failed || block.failed;
    m_atEnd = block.atEnd;
}

void CmsRecordStream::refill()
{
    const qsizetype kept = unread();
    if (!m_readAhead) {
        std::memmove(m_buffer.data() + m_carry - kept, m_buffer.constData() + m_begin, std::size_t(kept));
        ReadBlock block = readBlock(m_device, std::move(m_buffer), m_carry);
        m_buffer = std::move(block.buffer);
        accept(block, kept);
        return;
    }
    ReadBlock block = m_readAhead->take();
    std::memcpy(block.buffer.data() + m_carry - kept, m_buffer.constData() + m_begin, std::size_t(kept));
    std::swap(m_buffer, block.buffer);
    accept(block, kept);
    if (m_atEnd)
        m_readAhead.reset();
    else
        m_readAhead->fill(std::move(block.buffer), m_carry);
}

bool CmsRecordStream::restIsRecord(qsizetype rest) const
{
    return rest > 0 && rest < m_length && recordCount(m_whole * m_length + rest, m_length) > m_whole;
}

bool CmsRecordStream::keepTwoAhead()
{
    if (m_stopped)
        return false;
    if (unread() < 2 * m_length && !m_atEnd)
        refill();
    return true;
}

bool CmsRecordStream::next()
{
    if (!keepTwoAhead())
        return false;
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
    if (!keepTwoAhead())
        return {};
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
