#pragma once

#include <QByteArray>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class QIODevice;

namespace norva {

// Bytes read into a buffer from `offset` towards its end: until it is full, the device ends or a read fails.
struct ReadBlock {
    QByteArray buffer;
    qsizetype offset = 0;
    qint64 size = 0;  // bytes read
    bool atEnd = false;
    bool failed = false;
};
ReadBlock readBlock(QIODevice &device, QByteArray buffer, qsizetype offset);

// Reads a file's next block on a thread of its own while the caller works on the block before, so that copying
// the bytes from the system and judging them take turns on two cores instead of one. The caller leaves the
// device alone from construction to destruction. Only for devices whose reads end (a file, never a pipe): the
// destructor waits for the read under way.
class ReadAhead {
public:
    explicit ReadAhead(QIODevice &device);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // Starts reading into `buffer` from `offset`.
    void fill(QByteArray buffer, qsizetype offset);
    // Waits for the block that fill() started.
    ReadBlock take();

private:
    void run();

    QIODevice &m_device;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<ReadBlock> m_toFill;
    std::optional<ReadBlock> m_filled;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace norva
