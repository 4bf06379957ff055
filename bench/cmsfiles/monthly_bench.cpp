// CollectMonthlyResults, which the month view and `norvacms report` run, against the least that reading the
// same result files takes: open, read the last record (pread), close, for each file. Two cases: a month of
// 46 files (23 EB22 and 23 EB14 of 10,000 records) in the working folders, and a year of 552 in the backup
// year folders, collected month by month. Medians of interleaved rounds.
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/MonthlyResults.h"
#include "config/SessionState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRecords = 10'000;
constexpr int kDays = 23;
constexpr int kRounds = 15;

struct ResultType {
    const char *prefix;
    int length;
    QByteArray totals;  // the trailer's five totals from byte 28
};

const ResultType kEb22{"EB22", 150, "00010000000090000000900000000000000000000000"};
const ResultType kEb14{"EB14", 120, "0001000000009000000005000000030000000200"};

// A result file of kRecords records: its header and trailer, and nothing the month's figures read between
// them (a sparse file, so that the case costs no disk).
QString writeResultFile(const QString &folder, const ResultType &type, int month, int day)
{
    QDir().mkpath(folder);
    const QByteArray mmdd = QByteArray::number(month * 100 + day).rightJustified(4, '0');
    const QString path = folder + u'/' + QLatin1StringView(type.prefix) + QString::fromLatin1(mmdd);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(("H00000000" "9912345678" + QByteArray(type.prefix) + mmdd + "26" + mmdd).leftJustified(type.length, ' '));
    file.resize(qint64(kRecords - 1) * type.length);
    file.seek(file.size());
    file.write(("T" + QByteArray::number(kRecords - 1).rightJustified(8, '0') + "9912345678        " + type.totals)
                   .leftJustified(type.length, ' '));
    return path;
}

// The least reading the files takes: one open, one read of the last record and one close each.
qint64 readLastRecords(const std::vector<QByteArray> &paths)
{
    char record[150];
    qint64 sum = 0;
    for (const QByteArray &path : paths) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        const off_t size = ::lseek(fd, 0, SEEK_END);
        sum += ::pread(fd, record, sizeof record, size - 120);  // what the size says; the figure needs no more
        ::close(fd);
    }
    return sum;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Case {
    const char *label;
    std::vector<int> months;
    std::vector<QByteArray> paths;
};

}  // namespace

int main()
{
    QTemporaryDir dir;
    norva::SessionState session;
    session.LoginId = QStringLiteral("demo");
    session.BackupFolder = dir.path() + QStringLiteral("/fileback");
    const norva::CmsFolders folders(dir.path() + u'/', session);

    Case month{"a month in the working folders (46 files)", {12}, {}};
    Case year{"a year in the backup folders (552 files)", {}, {}};
    for (int day = 1; day <= kDays; ++day) {
        month.paths.push_back(QFile::encodeName(writeResultFile(folders.WorkingFolder(norva::CmsFileType::EB22), kEb22, 12, day)));
        month.paths.push_back(QFile::encodeName(writeResultFile(folders.WorkingFolder(norva::CmsFileType::EB14), kEb14, 12, day)));
    }
    for (int m = 1; m <= 12; ++m) {
        year.months.push_back(m);
        for (int day = 1; day <= kDays; ++day) {
            for (const auto &[type, kind] : {std::pair{kEb22, norva::CmsFileType::EB22}, std::pair{kEb14, norva::CmsFileType::EB14}})
                year.paths.push_back(QFile::encodeName(writeResultFile(folders.backupFolder(kind) + QStringLiteral("/2025"), type, m, day)));
        }
    }

    std::printf("build: %s\n", NORVA_BENCH_BUILD);
    for (const Case *c : {&month, &year}) {
        const int yearNumber = c == &month ? 2026 : 2025;
        std::vector<double> collected, limit, ratios;
        qint64 sink = 0;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (const int m : c->months) {
                const norva::MonthlyResults results = norva::CollectMonthlyResults(folders, yearNumber, m);
                sink += results.debits.size() + results.registrations.size() + results.skipped.size();
            }
            collected.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.restart();
            sink += readLastRecords(c->paths);
            limit.push_back(double(timer.nsecsElapsed()) / 1e6);
            ratios.push_back(collected.back() / limit.back());
        }
        std::printf("%s: CollectMonthlyResults median %.3f ms, open+pread+close %.3f ms; ratio %.2f (median of %d "
                    "interleaved pairs; %lld)\n",
                    c->label, median(collected), median(limit), median(ratios), kRounds, static_cast<long long>(sink));
    }
    return 0;
}
