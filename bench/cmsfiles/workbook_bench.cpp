// ExportEb11Workbook of a 100,000-record EB11 file: records per second, against the limit such an export
// can approach: a plain read of the same file plus a CP949 decode of every record.
#include "BenchSeams.h"

#include "cmsfiles/Eb11Workbook.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "config/SessionState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRecord = 120;
constexpr int kApplications = 100000;

QByteArray field(const QByteArray &text, int width)
{
    return text.leftJustified(width, ' ', true);
}

void writeEb11(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray org = "9912345678";
    file.write(field("H" + QByteArray(8, ' ') + org + "EB110206" + "110206", kRecord));
    const QByteArray name = norva::TextCodec::cp949().encode(QStringLiteral("홍길동"));
    for (int i = 1; i <= kApplications; ++i) {
        const QByteArray serial = QByteArray::number(i).rightJustified(8, '0');
        file.write(field("R" + serial + org + "110205" + (i % 3 == 0 ? "3" : "1") +
                             QByteArray::number(1000000 + i).rightJustified(20, '0') + "0040000" +
                             field(QByteArray::number(900000000 + i), 16) + field("8501011234567", 16) + name,
                         kRecord));
    }
    file.write(field("T" + QByteArray(26, ' ') + "00100002", kRecord));
}

double readAndDecodeSeconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qsizetype sink = 0;
    while (!file.atEnd())
        sink += norva::TextCodec::cp949().decode(file.read(kRecord)).size();
    return sink > 0 ? static_cast<double>(timer.nsecsElapsed()) / 1e9 : -1;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/EB110206");
    writeEb11(path);

    norva::SessionState session;
    session.OrgCode = QStringLiteral("9912345678");
    session.ExcelFolder = dir.path() + QStringLiteral("/excel");
    norva::bench::SilentPrompt prompt;
    norva::bench::EventPump pump;
    norva::SystemClock clock;
    norva::bench::NoLauncher launcher;
    int progressTexts = 0;
    norva::Eb11Workbook workbook({session, prompt, pump, clock, launcher}, [&progressTexts](const QString &) { ++progressTexts; });

    for (int round = 1; round <= 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        workbook.ExportEb11Workbook(path, QStringLiteral("EB110206"));
        const double exportSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        const double baselineSeconds = readAndDecodeSeconds(path);
        std::printf("round %d: export %.3f s = %.0f records/s; read + decode %.3f s = %.0f records/s; "
                    "export / read+decode = %.2f\n",
                    round, exportSeconds, kApplications / exportSeconds, baselineSeconds,
                    kApplications / baselineSeconds, exportSeconds / baselineSeconds);
    }
    std::printf("progress texts per export: %d\n", progressTexts / 3);
    return 0;
}
