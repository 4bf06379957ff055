#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace norva {

// A CMS file's records one after another, read in blocks of a bounded size whatever the file's size, so a file
// of any length (or standard input) is read in bounded memory and with few reads. The records are the ones the
// readers see (recordCount): bytes after the last whole record make a last record of their own, blank-filled,
// when they are more than half a record (exactly half: when that makes the count even); fewer are left over.
class CmsRecordStream {
public:
    CmsRecordStream(QIODevice &device, int recordLength);
    CmsRecordStream(const CmsRecordStream &) = delete;
    CmsRecordStream &operator=(const CmsRecordStream &) = delete;

    // Moves to the next record; false after the last one.
    bool next();
    // The current record, always recordLength bytes; valid until the next call of next().
    QByteArrayView record() const { return m_record; }
    qint64 number() const { return m_number; }  // 1-based
    // True when no record follows the current one.
    bool isLast() const;
    // Moves past every record that can be handed out at once without being the last: they stand one after
    // another in the bytes returned (a whole number of records), and the last of them becomes the current
    // record. Empty when the next record might be the last one; next() then goes on. Valid until the next
    // call of next() or nextRun().
    QByteArrayView nextRun();

    // Every byte of the device has been read (the file's end was reached).
    bool atEnd() const { return m_atEnd; }
    qint64 bytesRead() const { return m_bytesRead; }
    // A read failed; what was read before stands.
    bool failed() const { return m_failed; }

private:
    qsizetype unread() const { return m_end - m_begin; }
    void refill();
    // Two records ahead where the device has them, so that isLast() knows whether one follows the record
    // handed out.
    void keepTwoAhead();
    bool restIsRecord(qsizetype rest) const;

    QIODevice &m_device;
    int m_length;
    qsizetype m_carry;  // room before each block for the records not handed out from the block before
    QByteArray m_buffer;
    qsizetype m_begin = 0;  // the first byte not yet handed out as a record
    qsizetype m_end = 0;    // the end of the bytes read into the buffer
    QByteArrayView m_record;
    QByteArray m_blankFilledLast;  // the last record when the file ends inside it
    qint64 m_whole = 0;            // whole records handed out
    qint64 m_number = 0;
    qint64 m_bytesRead = 0;
    bool m_atEnd = false;
    bool m_failed = false;
};

}  // namespace norva
