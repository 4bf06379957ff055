#include "cmsfiles/CmsRecordStream.h"

#include "cmsfiles/RecordReader.h"

#include <QIODevice>

#include <utility>

namespace norva {

CmsRecordStream::CmsRecordStream(QIODevice &device, int recordLength)
    : m_device(device), m_length(recordLength), m_current(recordLength, ' '), m_ahead(recordLength, ' ')
{
    m_aheadBytes = fill(m_ahead);
}

qint64 CmsRecordStream::fill(QByteArray &buffer)
{
    // A pipe hands over what it has; a record may come in pieces.
    qint64 got = 0;
    while (got < m_length) {
        const qint64 read = m_device.read(buffer.data() + got, m_length - got);
        if (read <= 0) {
            m_failed = m_failed || read < 0;
            break;
        }
        got += read;
    }
    m_bytesRead += got;
    return got;
}

bool CmsRecordStream::restIsRecord() const
{
    return m_aheadBytes > 0 && m_aheadBytes < m_length &&
           recordCount(m_whole * m_length + m_aheadBytes, m_length) > m_whole;
}

bool CmsRecordStream::next()
{
    if (m_aheadBytes == m_length) {
        std::swap(m_current, m_ahead);
        ++m_whole;
        m_aheadBytes = fill(m_ahead);
    } else if (restIsRecord()) {
        m_current = m_ahead.left(m_aheadBytes).leftJustified(m_length, ' ');
        m_aheadBytes = 0;
    } else {
        return false;
    }
    ++m_number;
    return true;
}

bool CmsRecordStream::isLast() const
{
    return m_aheadBytes < m_length && !restIsRecord();
}

}  // namespace norva
