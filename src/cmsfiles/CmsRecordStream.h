#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace norva {

// A CMS file's records one after another, two records in memory whatever the file's size, so a file of any
// length (or standard input) is read in bounded memory. The records are the ones the readers see
// (recordCount): bytes after the last whole record make a last record of their own, blank-filled, when
// they are more than half a record (exactly half: when that makes the count even); fewer are left over.
class CmsRecordStream {
public:
    CmsRecordStream(QIODevice &device, int recordLength);

    // Moves to the next record; false after the last one.
    bool next();
    // The current record, always recordLength bytes.
    QByteArrayView record() const { return m_current; }
    qint64 number() const { return m_number; }  // 1-based
    // True when no record follows the current one.
    bool isLast() const;

    // Every byte of the device has been read (the file's end was reached).
    bool atEnd() const { return m_aheadBytes < m_length; }
    qint64 bytesRead() const { return m_bytesRead; }
    // A read failed; what was read before stands.
    bool failed() const { return m_failed; }

private:
    qint64 fill(QByteArray &buffer);
    bool restIsRecord() const;

    QIODevice &m_device;
    int m_length;
    QByteArray m_current;
    QByteArray m_ahead;
    qint64 m_aheadBytes = 0;  // valid bytes in m_ahead: a whole record, or the rest at the file's end
    qint64 m_whole = 0;       // whole records handed out
    qint64 m_number = 0;
    qint64 m_bytesRead = 0;
    bool m_failed = false;
};

}  // namespace norva
