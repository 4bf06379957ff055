/*
 * Overlaps reading a device with the caller's work on the previous block. One worker thread fills
 * the buffer handed over by fill(), and take() waits for the result. A single mutex and condition
 * variable guard both slots: m_toFill holds the request and m_filled the finished block. Callers
 * alternate fill() and take().
 */
#include "cmsfiles/ReadAhead.h"

#include <QIODevice>

#include <utility>

namespace norva {

ReadBlock readBlock(QIODevice &device, QByteArray buffer, qsizetype offset)
{
    ReadBlock block{std::move(buffer), offset};
    // A pipe hands over what it has; a block may come in pieces.
    while (block.offset + block.size < block.buffer.size()) {
        const qint64 read = device.read(block.buffer.data() + block.offset + block.size,
                                        block.buffer.size() - block.offset - block.size);
        if (read <= 0) {
            block.failed = read < 0;
            block.atEnd = true;
            break;
        }
        block.size += read;
    }
    return block;
}

// m_thread is declared last, so it starts only after the mutex, the condition variable and the
// slots exist.
ReadAhead::ReadAhead(QIODevice &device) : m_device(device), m_thread([this] { run(); }) {}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // join waits for any read under way, since a stop request is seen only between reads.
    m_thread.join();
}

void ReadAhead::fill(QByteArray buffer, qsizetype offset)
{
    {
        const std::lock_guard lock(m_mutex);
        m_toFill = ReadBlock{std::move(buffer), offset};
    }
    m_changed.notify_all();
}

ReadBlock ReadAhead::take()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_filled.has_value(); });
    ReadBlock block = *std::move(m_filled);
    m_filled.reset();
    return block;
}

void ReadAhead::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_toFill.has_value(); });
        // Stopping is checked before m_toFill, so a request that has not started yet is dropped.
        if (m_stopping)
            return;
        ReadBlock empty = *std::move(m_toFill);
        m_toFill.reset();
        // The lock is released during the read, so fill(), take() and the destructor are not held
        // up by the device.
        lock.unlock();
        ReadBlock block = readBlock(m_device, std::move(empty.buffer), empty.offset);
        lock.lock();
        m_filled = std::move(block);
        m_changed.notify_all();
    }
}

}  // namespace norva
