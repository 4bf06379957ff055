// Relay benchmarks against a private server (see bench/relay.sh):
//  1. RefreshRelayLists over 200 pending files whose dates sit in a long run of holidays: statements and
//     time, against the day-by-day walk that asks the database for every day (same keys required).
//  2. RelaySend of a debit file of 100,000 detail rows, against a plain INSERT ... SELECT of the same records
//     (numbered by the server, without closing marks), interleaved; then the same send into a table that
//     already holds 1,000,000 rows of earlier runs. Each timed statement starts on a quiet server. The last
//     line counts the sends whose closing had to mend the detail records' marks over the whole run (0 when
//     every record took the number it was written for).
//
//   Measured on the shared 2-core machine, Release, 11 pairs, load 4.5: the send took 1.28 times the plain
//   statement (median of the pairs' ratios 1.32), every mark in place; before the marks were written with the
//   records and judged as written, 1.63 (1.87) at load 2.5 to 6. Through a Galera node (5 pairs, load 9):
//   1.46 (1.24).
//
//   bench_relay --socket PATH [--runs N]      (NORVA_BENCH_EACH_RUN=1 prints every run's times)
#include "BenchSeams.h"
#include "db/BusinessCalendar.h"
#include "db/Database.h"
#include "relay/RelayKeys.h"
#include "relay/RelayLists.h"
#include "relay/RelayRecords.h"
#include "relay/RelaySend.h"
#include "config/SessionState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace norva;

using bench::median;
using bench::medianMs;
using bench::must;
using bench::out;

namespace {

constexpr auto kOrg = "hv924100";

void arrangeOrganisation(Database &db)
{
    must(db, QStringLiteral("drop database if exists kam_9241"));
    must(db, QStringLiteral("create database kam_9241 character set euckr collate euckr_korean_ci"));
    for (const char *table : {"ea13", "ea21", "file_ea13", "file_ea21"})
        must(db, QStringLiteral("create table kam_9241.%1 like kam_3.%1").arg(QLatin1String(table)));
    must(db, QStringLiteral("delete from rlay.filedetail where u_inx in (select inx from rlay.filerun where id='%1')")
                 .arg(QLatin1String(kOrg)));
    must(db, QStringLiteral("delete from rlay.filerun where id='%1'").arg(QLatin1String(kOrg)));
}

void benchRefresh(Database &db, SessionState &session, Prompt &prompt, int runs)
{
    // Holidays: every day of January to March 2028; 100 registration and 100 debit files dated in them.
    must(db, QStringLiteral("delete from orusystem.holiday where inday like '2028-%'"));
    must(db, QStringLiteral("insert into orusystem.holiday (inday) select date_format('2028-01-01' + interval seq day,"
                            " '%Y-%m-%d') from seq_0_to_90"));
    must(db, QStringLiteral("insert into kam_9241.ea13 (filename, total_cnt) select concat('EB13', date_format("
                            "'2028-01-01' + interval seq day, '%y%m%d')), seq from seq_0_to_99"));
    must(db, QStringLiteral("insert into kam_9241.ea21 (filename, total_cnt, total_money) select concat('EB21', "
                            "date_format('2028-01-01' + interval seq day, '%y%m%d')), seq, seq * 1000 from seq_0_to_99"));
    must(db, QStringLiteral("set timestamp = unix_timestamp('2027-06-01 10:00:00')"));

    int statements = 0;
    db.setStatementObserver([&statements](const QString &) { ++statements; });
    std::optional<RelayLists> lists;
    const double refreshMs = medianMs(runs, [&] { lists = RefreshRelayLists(db, session, prompt); });
    const int refreshStatements = statements / runs;

    // The same keys with a walk that asks the database for every day it steps on.
    statements = 0;
    QStringList walked;
    const double walkMs = medianMs(runs, [&] {
        walked.clear();
        for (const RelayRow &row : lists->sendable) {
            const QDate date = relayFileDate(row.text(ColFileName));
            if (row.text(ColFileName).startsWith(QStringLiteral("EB21")))
                walked << noonKey(PreviousBusinessDay(db, date));
            else
                walked << row.text(ColSendDate);
            walked << noonKey(AddBusinessDays(db, date, 1));
        }
    });
    const int walkStatements = statements / runs;
    db.setStatementObserver({});

    QStringList listed;
    for (const RelayRow &row : lists->sendable)
        listed << row.text(ColSendDate) << row.text(ColReceiveDate);
    out() << "RefreshRelayLists, " << lists->sendable.size() << " sendable files in a 91-day run of holidays: "
        << refreshStatements << " statements, median " << refreshMs << " ms over " << runs << " runs" << Qt::endl;
    out() << "  day-by-day walk for the same keys (without the list queries): " << walkStatements
        << " statements, median " << walkMs << " ms; keys equal: " << (listed == walked ? "yes" : "NO") << Qt::endl;
    must(db, QStringLiteral("delete from orusystem.holiday where inday like '2028-%'"));
}

// Waits until the server has purged the rows the last run deleted and flushed the pages it wrote, so every
// timed statement starts from the same quiet server (otherwise background purge and flushing of the
// previous 100,000 rows land in whichever statement comes next).
void waitForQuietServer(Database &db)
{
    for (int i = 0; i < 300; ++i) {
        const ResultSet state = db.DbQuery(QStringLiteral(
            "select (select count from information_schema.innodb_metrics where name='trx_rseg_history_len'),"
            " (select variable_value from information_schema.global_status"
            " where variable_name='innodb_buffer_pool_pages_dirty')"));
        if (state.field(0).toInt64() < 50 && state.field(1).toInt64() < 100)
            return;
        QThread::msleep(100);
    }
    out() << "note: the server did not become quiet within 30 s" << Qt::endl;
}

// The least the server takes to write the same detail records: a plain INSERT ... SELECT, numbered by the
// server, without the closing marks.
QString plainDetailStatement()
{
    return QStringLiteral("insert into rlay.filedetail (`u_inx`,`u_seq`,`u_detail`) select 0,left(concat(trim(seq_num),"
                          "space(10)),10), ") +
           relayDetailRecordExpression(QStringLiteral("21"), QLatin1String(kOrg)) +
           relayDetailSource(QStringLiteral("21"), QStringLiteral("kam_9241"), QStringLiteral("270120"));
}

// Rows of earlier runs of another organisation, as the table holds them after years of use.
void fillHistory(Database &db, int rows)
{
    must(db, QStringLiteral("delete from rlay.filedetail where u_inx=-1"));
    for (int done = 0; done < rows; done += 100000)
        must(db, QStringLiteral("insert into rlay.filedetail (`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`) select -1,"
                                "space(10),space(35),space(12),rpad('Dhv999999',128,' ') from seq_1_to_%1")
                     .arg(std::min(100000, rows - done)));
}

void benchSend(Database &db, SessionState &session, Prompt &prompt, int runs)
{
    constexpr int rows = 100000;
    constexpr int historyRows = 1000000;
    must(db, QStringLiteral("insert into kam_9241.file_ea21 (reg_date, seq_num, user_no, amount) select '270120', "
                            "seq, concat('U', seq), 1000 + seq from seq_1_to_%1").arg(rows));
    // The list's figures are the detail rows' (1,000 + seq won each), so the records pass the checks before sending.
    const qint64 amount = rows * 1000LL + rows * (rows + 1LL) / 2;
    const RelayRow item{{QStringLiteral("EB21270120"), QStringLiteral("전송가능"), QString::number(rows),
                         QStringLiteral("0"), QStringLiteral("0"), QString::number(amount), QStringLiteral("27011912"),
                         QStringLiteral("27012112")},
                        QStringLiteral("TM1"),
                        true};
    const auto clearRuns = [&db] {
        must(db, QStringLiteral("delete from rlay.filedetail where u_inx in (select inx from rlay.filerun where id="
                                "'%1') or u_inx=0").arg(QLatin1String(kOrg)));
        must(db, QStringLiteral("delete from rlay.filerun where id='%1'").arg(QLatin1String(kOrg)));
        waitForQuietServer(db);
    };
    // Whether a send's detail records missed the numbers they were written for, so that its closing mended
    // their marks over the whole run.
    int sends = 0, marksMended = 0;
    const auto sendOnce = [&] {
        RelaySender sender(db, prompt, session, QStringLiteral("0123456789abcdef"));
        ++sends;
        db.setStatementObserver([&marksMended](const QString &sql) {
            marksMended += sql.startsWith(QStringLiteral("update rlay.filedetail set u_end")) &&
                           sql.contains(QStringLiteral(" between "));
        });
        const double ms = medianMs(1, [&] { sender.RelaySend({item}); });
        db.setStatementObserver({});
        return ms;
    };
    std::vector<double> sendTimes, plainTimes, historyTimes;
    for (int i = 0; i < runs; ++i) {
        clearRuns();
        sendTimes.push_back(sendOnce());
        clearRuns();
        plainTimes.push_back(medianMs(1, [&] { must(db, plainDetailStatement()); }));
    }
    // The same send into a table that already holds a million rows of earlier runs.
    fillHistory(db, historyRows);
    for (int i = 0; i < runs; ++i) {
        clearRuns();
        historyTimes.push_back(sendOnce());
    }
    must(db, QStringLiteral("delete from rlay.filedetail where u_inx=-1"));
    clearRuns();
    if (qEnvironmentVariableIsSet("NORVA_BENCH_EACH_RUN")) {
        for (int i = 0; i < runs; ++i)
            out() << "  run " << i + 1 << ": send " << sendTimes[i] << " ms, plain " << plainTimes[i]
                  << " ms, send beside the history " << historyTimes[i] << " ms" << Qt::endl;
    }
    std::vector<double> pairRatios;
    for (int i = 0; i < runs; ++i)
        pairRatios.push_back(sendTimes[i] / plainTimes[i]);
    const double send = median(sendTimes), plain = median(plainTimes), history = median(historyTimes);
    out() << "RelaySend of a debit file of " << rows << " detail rows: median " << send << " ms; plain INSERT ... SELECT "
        << "of the same records: median " << plain << " ms; ratio " << send / plain << ", median of the pairs' ratios "
        << median(pairRatios) << " (" << runs << " interleaved runs)" << Qt::endl;
    out() << "  the same send into a table holding " << historyRows << " rows of earlier runs: median " << history
        << " ms; ratio to the send into an empty table " << history / send << Qt::endl;
    out() << "  sends whose closing mended the detail records' marks: " << marksMended << " of " << sends << Qt::endl;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("Server socket (root)."),
                                    QStringLiteral("path"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Repetitions."), QStringLiteral("n"),
                                        QStringLiteral("7"));
    parser.addOptions({socket, runsOption});
    parser.addHelpOption();
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    bench::printBuild();

    bench::PrintPrompt prompt;
    bench::EventPump control;
    Database db(prompt, control);
    bench::openAdmin(db, parser.value(socket));
    must(db, QStringLiteral("use orusystem"));  // the seq_ tables of the sequence engine need a current database
    // Room for a run's rows beside the demo data, and dirty pages flushed as soon as the server is idle.
    must(db, QStringLiteral("set global innodb_buffer_pool_size=268435456"));
    must(db, QStringLiteral("set global innodb_max_dirty_pages_pct=0"));
    SessionState session;
    session.OrgCode = QLatin1String(kOrg);
    session.OrgDbIndex = QStringLiteral("9241");
    session.AddinPassword = QStringLiteral("pw924100");
    session.CompanyName = QStringLiteral("(주)측정");

    arrangeOrganisation(db);
    benchRefresh(db, session, prompt, runs);
    benchSend(db, session, prompt, runs);
    must(db, QStringLiteral("drop database kam_9241"));
    return 0;
}
