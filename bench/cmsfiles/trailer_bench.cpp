// ReadTrailerTotals on a 1 KB and on a 200 MB EB21 file: the time per call must not grow with the size,
// since only the last record is read.
#include "cmsfiles/RecordReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRecord = 150;

// An EB21 file of `records` records: header, data, and the trailer last.
void writeEb21(const QString &path, qint64 records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray data = QByteArray("R").leftJustified(kRecord, '0');
    QByteArray chunk;
    for (int i = 0; i < 4096; ++i)
        chunk += data;
    file.write(QByteArray("H").leftJustified(kRecord, ' '));
    qint64 left = records - 2;
    while (left > 0) {
        const qint64 n = std::min<qint64>(left, 4096);
        file.write(chunk.constData(), n * kRecord);
        left -= n;
    }
    file.write(QByteArray("T").leftJustified(27, ' ') + QByteArray("00000010000000070000001234567000000020000000050000")
                   .leftJustified(kRecord - 27, ' '));
}

double microsecondsPerCall(const QString &path, int calls)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype sink = 0;
    for (int i = 0; i < calls; ++i)
        sink += norva::ReadTrailerTotals(path).size();
    const double us = static_cast<double>(timer.nsecsElapsed()) / 1000.0 / calls;
    return sink > 0 ? us : -1;
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    const QString small = dir.path() + QStringLiteral("/small/EB210609");
    const QString large = dir.path() + QStringLiteral("/large/EB210609");
    QDir().mkpath(dir.path() + QStringLiteral("/small"));
    QDir().mkpath(dir.path() + QStringLiteral("/large"));
    writeEb21(small, 7);                      // 1,050 bytes
    writeEb21(large, 200LL * 1000 * 1000 / kRecord);  // 200 MB
    constexpr int kCalls = 20000;
    for (int round = 1; round <= 3; ++round) {
        std::printf("round %d: 1 KB file %.2f us/call, 200 MB file %.2f us/call (%lld bytes)\n", round,
                    microsecondsPerCall(small, kCalls), microsecondsPerCall(large, kCalls),
                    static_cast<long long>(QFile(large).size()));
    }
    return 0;
}
