// Relay sends through the nodes of a three-node Galera cluster on loopback (scripts/galera-cluster.sh,
// started once by a CTest fixture). The programs send through nodes 1 and 2; every run is checked on node 3,
// where the tests also arrange their rows.
#include "RelayFixture.h"
#include "SystemRelayWriter.h"

#include "relay/RelaySend.h"
#include "support/CuttingProxy.h"

#include "config/ConfigStore.h"
#include "db/CentralConnection.h"

#include <QProcess>
#include <QThread>
#include <QTest>

#include <future>
#include <thread>

using namespace norva;
using test::ProgramEnded;

namespace {

const QString kAlreadySent = QStringLiteral("이미 전송한 파일입니다. 잘못된 파일인 경우 1599-0101 연락바랍니다.");

QString galeraDir()
{
    return qEnvironmentVariable("NORVA_TEST_GALERA_DIR");
}

int galeraBase()
{
    return qEnvironmentVariableIntValue("NORVA_TEST_GALERA_BASE");
}

QString nodeHost(int node)
{
    return QStringLiteral("127.0.0.1:") + QString::number(galeraBase() + node);
}

DbEndpoint nodeAdmin(int node)
{
    DbEndpoint endpoint;
    endpoint.user = QStringLiteral("root");
    endpoint.unixSocket = galeraDir() + QStringLiteral("/n%1/mysqld.sock").arg(node);
    return endpoint;
}

// Runs the cluster script: "kill N" or "rejoin N"; returns its error output, empty on success.
QString cluster(const QString &action, int node)
{
    QStringList args{QStringLiteral(NORVA_SOURCE_DIR "/scripts/galera-cluster.sh"), action, galeraDir()};
    if (action == QStringLiteral("rejoin"))
        args << QString::number(galeraBase());
    args << QString::number(node);
    QProcess script;
    script.start(QStringLiteral("bash"), args);
    if (!script.waitForFinished(240000) || script.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: ").arg(action).arg(node) + QString::fromUtf8(script.readAllStandardError());
    return {};
}

// A debit file of the test organisation as the relay window lists it; each of its rows pays 100 won.
RelayRow debitFile(int rows)
{
    return {{QStringLiteral("EB21270120"), QStringLiteral("전송가능"), QString::number(rows), QStringLiteral("0"),
             QStringLiteral("0"), QString::number(qint64(rows) * 100), QStringLiteral("27011912"),
             QStringLiteral("27012112")},
            QStringLiteral("TM1"),
            true};
}

// One program of the organisation, connected through the hosts it is given.
struct Program {
    test::TestEnvironment env;
    test::ScriptedPrompt prompt;
    test::TestAppControl appControl;
    SessionState session;
    std::unique_ptr<Database> db;
    qint64 run = 0;
    bool ended = false;

    bool connect(const SessionState &loggedIn, const QString &hosts)
    {
        env.setServiceValue(QStringLiteral("CentralDb"), QStringLiteral("DefaultHost"), hosts);
        session = loggedIn;
        db = std::make_unique<Database>(prompt, appControl);
        ConfigStore config(env.paths(), session);
        return DbConnect(*db, config, env.service(), session);
    }
    void send(const RelayRow &file, const QString &relayConstant)
    {
        try {
            RelaySender sender(*db, prompt, session, relayConstant);
            run = sender.RelaySend({file});
        } catch (const ProgramEnded &) {
            ended = true;
        }
    }
};

}  // namespace

class TstRelayCluster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sameFileThroughTwoNodes_data();
    void sameFileThroughTwoNodes();
    void largeFileOneAfterTheOther();
    void nodeOutsideItsClusterIsPassedOver();
    void systemWriterThroughAnotherNode_data();
    void systemWriterThroughAnotherNode();
    void nodeKilledDuringTheSend_data();
    void nodeKilledDuringTheSend();

private:
    void arrange(int rows);
    QString runsOfTheFile();

    test::RelayFixture f;  // its administrator works on node 3
};

void TstRelayCluster::initTestCase()
{
    QVERIFY2(f.admin.isOpen(), "the test cluster is not running");
    QCOMPARE(f.admin.scalar(QStringLiteral("select @@wsrep_on")).text(), QStringLiteral("1"));
    // Node 3 answers every check with every commit of the cluster applied.
    QCOMPARE(f.admin.exec({QStringLiteral("set session wsrep_sync_wait=1")}), QString());
    QCOMPARE(f.createOrganisation(), QString());
    QVERIFY(f.connect());
}

void TstRelayCluster::init()
{
    QCOMPARE(f.reset(), QString());
}

void TstRelayCluster::cleanupTestCase()
{
    f.dropOrganisation();
}

// The file's rows, written on node 3 and applied on the nodes the programs send through before they start.
void TstRelayCluster::arrange(int rows)
{
    QCOMPARE(f.addDebitRows(QStringLiteral("270120"), rows, QStringLiteral("100")), QString());
    for (int node : {1, 2}) {
        test::AdminDatabase admin(nodeAdmin(node));
        QCOMPARE(admin.exec({QStringLiteral("set session wsrep_sync_wait=1")}), QString());
        QCOMPARE(admin.scalar(QStringLiteral("select count(*) from kam_9240.file_ea21 where reg_date='270120'")).toInt(),
                 rows);
    }
}

QString TstRelayCluster::runsOfTheFile()
{
    return f.admin.scalar(QStringLiteral("select group_concat(inx) from rlay.filerun where filename='21270120' and "
                                         "id='hv924000'")).text();
}

void TstRelayCluster::sameFileThroughTwoNodes_data()
{
    QTest::addColumn<bool>("overlapping");
    QTest::newRow("started together") << false;
    QTest::newRow("the second starting inside the first's run") << true;
}

// Two PCs of the organisation send the same file through two nodes: one run is written, the other program
// meets it. Nobody waits for anybody on a cluster, so either may be first to commit, even the one that
// started inside the other's run.
void TstRelayCluster::sameFileThroughTwoNodes()
{
    QFETCH(bool, overlapping);
    constexpr int kRows = 2000;
    arrange(kRows);
    Program first;
    Program second;
    QVERIFY(first.connect(f.session, nodeHost(1)));
    QVERIFY(second.connect(f.session, nodeHost(2)));
    std::promise<void> insideTheRun;
    bool signalled = false;
    if (overlapping) {
        first.db->setStatementObserver([&](const QString &sql) {
            if (!signalled && sql.startsWith(QStringLiteral("insert into rlay.filedetail"))) {
                signalled = true;
                insideTheRun.set_value();
            }
        });
    }
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::thread firstSends([&] {
        started.wait();
        first.send(debitFile(kRows), f.relayConstant());
    });
    std::thread secondSends([&] {
        started.wait();
        if (overlapping)
            insideTheRun.get_future().wait();
        second.send(debitFile(kRows), f.relayConstant());
    });
    go.set_value();
    firstSends.join();
    secondSends.join();

    QVERIFY2(!first.ended && !second.ended, qPrintable(first.prompt.texts().join(u'\n') + second.prompt.texts().join(u'\n')));
    QVERIFY((first.run > 0) != (second.run > 0));
    const Program &winner = first.run > 0 ? first : second;
    const Program &loser = first.run > 0 ? second : first;
    QCOMPARE(winner.prompt.texts(), QStringList());
    QCOMPARE(loser.prompt.texts(), QStringList{kAlreadySent});
    QCOMPARE(runsOfTheFile(), QString::number(winner.run));
    QCOMPARE(f.runFault(winner.run, kRows), QString());
}

// A large file sent through node 1, and at once again through node 2, whose copy of it may still be on the
// way: the second program waits for it and meets the run.
void TstRelayCluster::largeFileOneAfterTheOther()
{
    constexpr int kRows = 200000;
    arrange(kRows);
    Program first;
    Program second;
    QVERIFY(first.connect(f.session, nodeHost(1)));
    QVERIFY(second.connect(f.session, nodeHost(2)));
    first.send(debitFile(kRows), f.relayConstant());
    QVERIFY2(first.run > 0, qPrintable(first.prompt.texts().join(u'\n')));
    second.send(debitFile(kRows), f.relayConstant());
    QCOMPARE(second.run, 0);
    QCOMPARE(second.prompt.texts(), QStringList{kAlreadySent});
    QCOMPARE(runsOfTheFile(), QString::number(first.run));
    QCOMPARE(f.runFault(first.run, kRows), QString());
}

// A node cut off from its cluster still takes connections, but no statement that reads or writes a table: a
// program that lists it first connects through the next node and sends there.
void TstRelayCluster::nodeOutsideItsClusterIsPassedOver()
{
    constexpr int kRows = 10;
    arrange(kRows);
    test::AdminDatabase node1(nodeAdmin(1));
    const auto statusOfNode1 = [&node1](const char *name) {
        return node1.query(QStringLiteral("show status like '%1'").arg(QLatin1String(name))).field(1).text();
    };
    const auto waitForNode1 = [&](const char *name, const QString &value) {
        for (int i = 0; i < 1200 && statusOfNode1(name) != value; ++i)
            QThread::msleep(100);
        return statusOfNode1(name) == value;
    };
    QCOMPARE(node1.exec({QStringLiteral("set global wsrep_provider_options='gmcast.isolate=1'")}), QString());
    const bool isolated = waitForNode1("wsrep_ready", QStringLiteral("OFF"));
    Program program;
    const bool connected = isolated && program.connect(f.session, nodeHost(1) + u',' + nodeHost(2));
    if (connected)
        program.send(debitFile(kRows), f.relayConstant());
    QCOMPARE(node1.exec({QStringLiteral("set global wsrep_provider_options='gmcast.isolate=0'")}), QString());
    QVERIFY(waitForNode1("wsrep_local_state_comment", QStringLiteral("Synced")));
    QVERIFY(isolated);
    QVERIFY(connected);
    QCOMPARE(program.db->endpoint().port, quint16(galeraBase() + 2));
    QVERIFY2(program.run > 0, qPrintable(program.prompt.texts().join(u'\n')));
    QCOMPARE(f.runFault(program.run, kRows), QString());
}

void TstRelayCluster::systemWriterThroughAnotherNode_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("autocommit") << false;
    QTest::newRow("transaction") << true;
}

// A program that sends another file with the original statements writes through node 2 while ours writes
// through node 1, its steps placed between ours: the nodes number rows in steps of the cluster size, the
// closing updates touch only their own runs, and neither send is refused at commit.
void TstRelayCluster::systemWriterThroughAnotherNode()
{
    QFETCH(bool, inTransaction);
    constexpr int kRows = 2000;
    constexpr int kOtherRows = 50;
    QCOMPARE(f.addDebitRows(QStringLiteral("270121"), kOtherRows, QStringLiteral("seq")), QString());
    arrange(kRows);
    test::SystemRelayWriter other(inTransaction ? test::SystemRelayWriter::Mode::Transaction
                                                : test::SystemRelayWriter::Mode::Autocommit,
                                  QStringLiteral("270121"), nodeHost(2));
    QCOMPARE(other.failure(), QString());
    Program program;
    QVERIFY(program.connect(f.session, nodeHost(1)));
    using namespace std::chrono_literals;
    std::vector<std::future<void>> steps;
    const auto settled = [](std::future<void> &step) { return step.wait_for(120s) == std::future_status::ready; };
    program.db->setStatementObserver([&](const QString &sql) {
        if (sql.startsWith(QStringLiteral("insert into rlay.filedetail"))) {
            steps.push_back(other.openRun());
            settled(steps.back());
            steps.push_back(other.writeLoneRecord());
        } else if (sql.startsWith(QStringLiteral("select count(*)"))) {
            steps.push_back(other.writeDetails());
            settled(steps.back());
        } else if (sql.startsWith(QStringLiteral("update rlay.filedetail set u_end"))) {
            steps.push_back(other.closeRun());
            settled(steps.back());
        }
    });
    program.send(debitFile(kRows), f.relayConstant());
    program.db->setStatementObserver({});
    QCOMPARE(steps.size(), std::size_t(4));
    for (std::future<void> &step : steps)
        QVERIFY(settled(step));
    QCOMPARE(other.failure(), QString());
    QVERIFY2(program.run > 0, qPrintable(program.prompt.texts().join(u'\n')));
    QCOMPARE(program.prompt.texts(), QStringList());
    QCOMPARE(f.runFault(program.run, kRows), QString());
    QCOMPARE(f.runFault(other.run(), kOtherRows), QString());
    QCOMPARE(f.admin.scalar(QStringLiteral("select count(*) from rlay.filedetail where u_inx=0 and u_detail like "
                                           "'Dhv924000 lone%'")).toInt(),
             1);
}

void TstRelayCluster::nodeKilledDuringTheSend_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("written");
    QTest::newRow("inside the commit") << QStringLiteral("commit") << true;
    QTest::newRow("while the details are written") << QStringLiteral("insert into rlay.filedetail") << false;
}

// Node 1 is killed once it has done a statement of the send, before its answer reaches the program. The
// program goes on through node 2, finds out whether the run was committed and says so; node 3 holds the
// run exactly when the program says it was sent.
void TstRelayCluster::nodeKilledDuringTheSend()
{
    QFETCH(QString, statement);
    QFETCH(bool, written);
    constexpr int kRows = 50;
    arrange(kRows);
    QString killFailure;
    test::CuttingProxy proxy(quint16(galeraBase() + 1), [&killFailure] { killFailure = cluster(QStringLiteral("kill"), 1); });
    Program program;
    QVERIFY(program.connect(f.session, proxy.host() + u',' + nodeHost(2)));
    program.db->setStatementObserver([&](const QString &sql) {
        if (!proxy.hasCut() && sql.startsWith(statement))
            proxy.cutAtNextStatement(test::CuttingProxy::Cut::AfterAnswer);
    });
    program.send(debitFile(kRows), f.relayConstant());
    const QString rejoined = cluster(QStringLiteral("rejoin"), 1);
    QCOMPARE(killFailure, QString());
    QVERIFY(proxy.hasCut());
    QVERIFY(!program.ended);
    if (written) {
        QVERIFY(program.run > 0);
        QCOMPARE(program.prompt.texts(),
                 QStringList{QStringLiteral("[EB21270120] 파일을 전송하는 중에 서버 연결이 끊어졌으나, 다시 연결하여 확인한 "
                                            "결과 파일은 전송되었습니다.\n다시 전송하지 마십시오.")});
        QCOMPARE(runsOfTheFile(), QString::number(program.run));
        QCOMPARE(f.runFault(program.run, kRows), QString());
    } else {
        QCOMPARE(program.run, 0);
        QCOMPARE(program.prompt.texts(),
                 QStringList{QStringLiteral("[EB21270120] 파일을 전송하는 중에 서버 연결이 끊어져 파일이 전송되지 "
                                            "않았습니다.\n서버에 다시 연결되었으니 파일 전송을 다시 눌러 주십시오.")});
        QCOMPARE(runsOfTheFile(), QString());
        // As it says: the file goes now, through node 2.
        program.prompt.clear();
        program.send(debitFile(kRows), f.relayConstant());
        QVERIFY(program.run > 0);
        QCOMPARE(f.runFault(program.run, kRows), QString());
    }
    QCOMPARE(rejoined, QString());
}

QTEST_GUILESS_MAIN(TstRelayCluster)
#include "tst_relaycluster.moc"
