// ExportEb11Workbook of a large EB11 file against the limit such an export can approach on this machine:
// `iconv -f CP949 -t UTF-8` of the same file written to a file. Both run as child processes in interleaved
// pairs; the figures are medians, with the export's peak resident memory at two sizes (it must stay flat).
//   bench_workbook [--records N] [--pairs N]      (defaults 1,000,000 records, 7 pairs)
//   bench_workbook --export EB11_PATH EXCEL_FOLDER (one export, as a child of the benchmark)
#include "BenchSeams.h"

#include "cmsfiles/Eb11Workbook.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "config/SessionState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

// Passed to posix_spawnp so that each child inherits this process's environment.
extern char **environ;

namespace {

constexpr int kRecord = 120;
const QByteArray kOrg = "9912345678";

// Pads with spaces and truncates longer text, so every record written below is exactly `width`
// bytes.
QByteArray field(const QByteArray &text, int width)
{
    return text.leftJustified(width, ' ', true);
}

// Writes a header, `applications` data records and a trailer, all 120 bytes each, so 1,000,000
// applications make 120,000,240 bytes; it reports success only through the final flush.
bool writeEb11(const QString &path, int applications)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(field("H" + QByteArray(8, ' ') + kOrg + "EB110206" + "110206", kRecord));
    // The name is encoded as CP949, so every record carries multibyte text for both the export and
    // iconv to convert.
    const QByteArray name = norva::TextCodec::cp949().encode(QStringLiteral("홍길동"));
    for (int i = 1; i <= applications; ++i) {
        // An eight-digit zero-padded serial, so i = 1 gives 00000001.
        const QByteArray serial = QByteArray::number(i).rightJustified(8, '0');
        // Every third record (i = 3, 6, …) gets 3 in this field and the rest get 1; the numeric
        // fields are made unique per record from i.
        file.write(field("R" + serial + kOrg + "110205" + (i % 3 == 0 ? "3" : "1") +
                             QByteArray::number(1000000 + i).rightJustified(20, '0') + "0040000" +
                             field(QByteArray::number(900000000 + i), 16) + field("8501011234567", 16) + name,
                         kRecord));
    }
    file.write(field("T" + QByteArray(26, ' ') + "00100002", kRecord));
    return file.flush();
}

// Runs in the child started with --export; the exit status is 0 on success and 1 on failure, and
// runChild treats any non-zero status as a failed run.
int exportOnce(const QString &path, const QString &excelFolder)
{
    norva::SessionState session;
    session.OrgCode = QString::fromLatin1(kOrg);
    session.ExcelFolder = excelFolder;
    norva::bench::SilentPrompt prompt;
    norva::bench::EventPump pump;
    norva::SystemClock clock;
    norva::bench::NoLauncher launcher;
    // The seams answer every question with No and refuse to open anything, so the export cannot
    // stop for a dialog or start another program.
    norva::Eb11Workbook workbook({session, prompt, pump, clock, launcher});
    return workbook.ExportEb11Workbook(path, QStringLiteral("EB110206")) ? 0 : 1;
}

struct ChildRun {
    // Both values stay -1 when a child cannot be started or does not exit with status 0.
    double seconds = -1;
    long peakKb = -1;
};

// Runs a program to its end: wall time and its peak resident memory.
ChildRun runChild(const QStringList &arguments)
{
    // Holds the argument bytes that argv points into; it must outlive the spawn.
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // The p variant searches PATH, so the bare name iconv resolves as well as this program's full
    // path.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    // wait4 reports this child's own usage; on Linux ru_maxrss is in kilobytes.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    // The wall time includes process start-up and exit, for the export and iconv alike.
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), usage.ru_maxrss};
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption exportOption(QStringLiteral("export"), QStringLiteral("Export one file."),
                                          QStringLiteral("path"));
    const QCommandLineOption recordsOption(QStringLiteral("records"), QStringLiteral("Applications in the file."),
                                           QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption pairsOption(QStringLiteral("pairs"), QStringLiteral("Interleaved pairs."),
                                         QStringLiteral("n"), QStringLiteral("7"));
    parser.addOptions({exportOption, recordsOption, pairsOption});
    parser.process(app);
    // Child mode: the EB11 path is the option's value and the Excel folder is the first positional
    // argument, which is empty if none is given.
    if (parser.isSet(exportOption))
        return exportOnce(parser.value(exportOption), parser.positionalArguments().value(0));

    norva::bench::printBuild();
    const int records = parser.value(recordsOption).toInt();
    const int pairs = std::max(1, parser.value(pairsOption).toInt());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EB110206"));
    const QString excel = dir.filePath(QStringLiteral("excel"));
    const QString converted = dir.filePath(QStringLiteral("iconv.txt"));
    const QString self = QCoreApplication::applicationFilePath();

    const QString smallPath = dir.filePath(QStringLiteral("small/EB110206"));
    QDir().mkpath(dir.filePath(QStringLiteral("small")));
    // A tenth of the main size, at least 1 record, so the default gives 100,000; comparing the two
    // peaks shows whether memory grows with the file.
    const int smallRecords = std::max(1, records / 10);
    if (!writeEb11(smallPath, smallRecords) || !writeEb11(path, records)) {
        std::printf("cannot write the test files\n");
        return 1;
    }
    // Run once before the pairs; only its peak memory is reported.
    const ChildRun small = runChild({self, QStringLiteral("--export"), smallPath, dir.filePath(QStringLiteral("small"))});

    std::vector<double> exportTimes, iconvTimes;
    std::vector<double> peaks;
    for (int pair = 0; pair < pairs; ++pair) {
        const ChildRun exported = runChild({self, QStringLiteral("--export"), path, excel});
        // The export's output is deleted before iconv runs, so each export starts without the
        // previous run's folder.
        QDir(excel).removeRecursively();
        const ChildRun iconv = runChild({QStringLiteral("iconv"), QStringLiteral("-f"), QStringLiteral("CP949"),
                                         QStringLiteral("-t"), QStringLiteral("UTF-8"), QStringLiteral("-o"), converted,
                                         path});
        QFile::remove(converted);
        // Any failed run ends the benchmark, so the medians never include the -1 marks.
        if (exported.seconds < 0 || iconv.seconds < 0) {
            std::printf("a run failed\n");
            return 1;
        }
        exportTimes.push_back(exported.seconds);
        iconvTimes.push_back(iconv.seconds);
        peaks.push_back(static_cast<double>(exported.peakKb));
    }
    const double exportSeconds = norva::bench::median(exportTimes);
    const double iconvSeconds = norva::bench::median(iconvTimes);
    std::printf("ExportEb11Workbook of %d records (%.0f MB): median %.3f s; iconv -f CP949 -t UTF-8 to a file: "
                "median %.3f s; ratio %.2f (%d interleaved pairs)\n",
                records, static_cast<double>(QFile(path).size()) / 1e6, exportSeconds, iconvSeconds,
                exportSeconds / iconvSeconds, pairs);
    // Divides kilobytes by 1,024 to get MB; the large file's figure is the median over the pairs.
    std::printf("export peak memory: %.1f MB at %d records, %.1f MB at %d records\n", small.peakKb / 1024.0,
                smallRecords, norva::bench::median(peaks) / 1024.0, records);
    return 0;
}
