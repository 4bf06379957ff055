// RefreshSendList over 1,000 working files (EB12, EB13, EB21) against a local MariaDB server loaded with the
// demo data: time per file and database round trips per file. Every file waits to be sent, so each refresh
// checks and lists all of them.
//   bench_sendlist PORT SOCKET SOURCE_DIR   (bench/cmsfiles.sh starts the server and passes these)
#include "BenchSeams.h"

#include "cmsfiles/CmsFileChecks.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/TransmissionFileLists.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "db/Database.h"
#include "config/ServiceSettings.h"
#include "config/SessionState.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace norva;

namespace {

// Rows are inserted from this key upward, one per file, so the 1,000 files take keys 50,001 to
// 51,000, and the clean-up at the end deletes every row at or above it in the three tables,
// including any that were there before.
constexpr int kFirstKey = 50001;

// Builds a four-record file of `length`-byte records: a header with `yymmdd` at byte 27, two data
// records and a trailer whose fields start at byte 27, so a 120-byte type gives 480 bytes.
QByteArray cmsFile(int length, const QByteArray &yymmdd)
{
    QByteArray bytes = (QByteArray("H").leftJustified(27, ' ') + yymmdd).leftJustified(length, ' ');
    // Two identical space-padded data records.
    bytes += QByteArray("R").leftJustified(length, ' ').repeated(2);
    return bytes + (QByteArray("T").leftJustified(27, ' ') + "00000002000000020000000100000000000000").leftJustified(length, ' ');
}

// The first `count` days of 2027 as MMDD.
QStringList monthDays(int count)
{
    // Stops once `count` days are collected; 2027 is not a leap year, so 334 runs from 0101 to
    // 1130 and 333 ends at 1129, and no MMDD repeats within a type.
    QStringList days;
    for (QDate day(2027, 1, 1); days.size() < count; day = day.addDays(1))
        days << day.toString(QStringLiteral("MMdd"));
    return days;
}

struct TypeRows {
    CmsFileType type;
    int recordLength;
    // Filled once per file by chained arg calls; the key fills %1 and the MMDD fills %2.
    QString insert;  // values for one MMDD, %1 = key, %2 = MMDD
};

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_sendlist PORT SOCKET SOURCE_DIR\n");
        return 2;
    }
    bench::SilentPrompt prompt;
    bench::EventPump pump;
    Database admin(prompt, pump);
    // Rows are inserted and removed through this connection on the socket named by SOCKET, while
    // the timed refresh goes through `db`, which reaches the server over TCP on PORT with the
    // credentials loaded from SOURCE_DIR's config folder.
    bench::openAdmin(admin, QString::fromLocal8Bit(argv[2]));
    const ServiceSettings service = ServiceSettings::load(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/config/"));
    DbEndpoint central{QStringLiteral("127.0.0.1"), static_cast<quint16>(QByteArray(argv[1]).toUShort()),
                       service.centralDb.database, service.centralDb.user, service.centralDb.password, {}};
    Database db(prompt, pump);
    if (!db.open(central, 3)) {
        std::fprintf(stderr, "cannot reach the server\n");
        return 1;
    }

    QTemporaryDir dir;
    SessionState session;
    session.LoginId = QStringLiteral("demo");
    session.OrgDbIndex = QStringLiteral("1");
    session.BackupFolder = dir.path() + QStringLiteral("/fileback");
    const CmsFolders folders(dir.path(), session);
    QDir().mkpath(dir.path() + QStringLiteral("/fenwacms/demo"));

    const QList<TypeRows> types{
        {CmsFileType::EB12, 120, QStringLiteral("insert into kam_1.file_ea11 (inx, reg_date, pross_stat) values (%1, '2027%2', '0')")},
        {CmsFileType::EB13, 120, QStringLiteral("insert into kam_1.ea13 (inx, filename, pross_stat) values (%1, 'EB1327%2', '0')")},
        {CmsFileType::EB21, 150, QStringLiteral("insert into kam_1.ea21 (inx, filename, pross_stat) values (%1, 'EB2127%2', '0')")}};
    // 334 + 333 + 333 files, each with a row that keeps it waiting.
    int key = kFirstKey;
    // Type 0 takes 334 days and the other two take 333 each, so the three types make 1,000 files.
    for (qsizetype t = 0; t < types.size(); ++t) {
        const TypeRows &rows = types[t];
        const QString folder = folders.WorkingFolder(rows.type);
        QDir().mkpath(folder);
        for (const QString &day : monthDays(t == 0 ? 334 : 333)) {
            // Each file gets its row before the file is written, so the list holds exactly as many
            // rows as files.
            admin.tryExecute(rows.insert.arg(key++).arg(day));
            // The file name comes from the type and MMDD, and the header carries the same date
            // with the year prefix 27.
            QFile file(folder + u'/' + cmsFileName(rows.type, day));
            if (file.open(QIODevice::WriteOnly))
                file.write(cmsFile(rows.recordLength, "27" + day.toLatin1()));
        }
    }

    int statements = 0;
    // Counts every statement `db` runs; `statements` is reset at the start of each round, so each
    // printed count covers a single refresh.
    db.setStatementObserver([&statements](const QString &) { ++statements; });
    WorkingFileArchive archive(folders, prompt, pump);
    CmsFileChecks checks(db, session, folders, archive, prompt);
    TransmissionFileLists lists(folders, checks, archive, prompt);
    // Five rounds on the same files and rows show whether later refreshes cost less than the
    // first; the per-file figures divide by the listed count.
    for (int round = 1; round <= 5; ++round) {
        statements = 0;
        QElapsedTimer timer;
        timer.start();
        const FileList list = lists.RefreshSendList();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        std::printf("round %d: %d files listed in %.1f ms = %.1f us per file; %d statements = %.2f per file\n", round,
                    list.fileCount, ms, ms * 1000 / list.fileCount, statements,
                    static_cast<double>(statements) / list.fileCount);
    }

    // Runs through the admin connection because `db` still has the observer attached.
    admin.tryExecute(QStringLiteral("delete from kam_1.file_ea11 where inx>=%1").arg(kFirstKey));
    admin.tryExecute(QStringLiteral("delete from kam_1.ea13 where inx>=%1").arg(kFirstKey));
    admin.tryExecute(QStringLiteral("delete from kam_1.ea21 where inx>=%1").arg(kFirstKey));
    return 0;
}
