#include "RelayFixture.h"

#include "RelayForwarder.h"
#include "relay/RelaySend.h"

#include <QTest>

using namespace norva;

namespace {

QString record(const QString &start)
{
    // Pads with spaces and then cuts, so every record is exactly 128 characters: "S" becomes "S"
    // plus 127 spaces, and any longer start is truncated.
    return (start + QString(128, u' ')).left(128);
}

}  // namespace

class TstRelayStandin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void judgesRecords_data();
    void judgesRecords();
    void movesReadyRunsOnly();
    void forcedVerdict();

private:
    qint64 sendRegistration(const char *count);
    QString runState(qint64 run);

    test::RelayFixture f;
};

void TstRelayStandin::initTestCase()
{
    QVERIFY2(f.admin.isOpen(), "the test database server is not running");
    QCOMPARE(f.createOrganisation(), QString());
}

void TstRelayStandin::cleanupTestCase()
{
    f.dropOrganisation();
}

void TstRelayStandin::init()
{
    QCOMPARE(f.reset(), QString());
    QVERIFY(f.connect());
}

void TstRelayStandin::judgesRecords_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("stat");
    QTest::addColumn<QString>("errorText");
    const QString s = record(QStringLiteral("S")), t = record(QStringLiteral("T")), d = record(QStringLiteral("D"));
    // The header's last digit matches the number of detail records: "…2" with two details is
    // accepted with stat 5, and "…0" with none is accepted too.
    QTest::newRow("two details") << QStringList{s, record(QStringLiteral("Hhv1234562")), d, d, t} << "5" << "";
    QTest::newRow("no detail") << QStringList{s, record(QStringLiteral("Hhv1234560")), t} << "5" << "";
    QTest::newRow("count differs") << QStringList{s, record(QStringLiteral("Hhv1234563")), d, t} << "3"
                                   << "헤더 레코드의 건수와 데이터 건수가 일치하지 않습니다.";
    // Here the count agrees (1 and one detail), so only the 120-character detail causes the
    // refusal.
    QTest::newRow("short record") << QStringList{s, record(QStringLiteral("Hhv1234561")), d.left(120), t} << "3"
                                  << "레코드 길이가 128자가 아닙니다.";
    // The count also differs (1 against 2), yet the layout error is the one reported.
    QTest::newRow("trailer missing") << QStringList{s, record(QStringLiteral("Hhv1234561")), d, d} << "3"
                                     << "레코드 구성이 올바르지 않습니다.";
    QTest::newRow("nothing written") << QStringList{} << "3" << "시작, 헤더, 트레일러 레코드가 없습니다.";
}

void TstRelayStandin::judgesRecords()
{
    QFETCH(QStringList, records);
    QFETCH(QString, stat);
    QFETCH(QString, errorText);
    // Judging needs no database; only the record list goes in.
    const ForwarderVerdict verdict = judgeRun(records);
    QCOMPARE(verdict.stat, stat);
    QCOMPARE(verdict.errorText, errorText);
}

qint64 TstRelayStandin::sendRegistration(const char *count)
{
    // Sends a single registration through the real sender; the count text is its third field, and
    // the returned value is the new run's inx that runState looks up.
    RelaySender sender(*f.db, f.prompt, f.session, f.relayConstant());
    return sender.RelaySend({{{QStringLiteral("EB13270115"), QStringLiteral("전송가능"), QString::fromLatin1(count),
                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("27011512"), QStringLiteral("27011812")},
                              QStringLiteral("TM1"),
                              true}});
}

QString TstRelayStandin::runState(qint64 run)
{
    // ifnull turns a missing message into the text NULL, so "5:NULL" tells no message apart from
    // an empty one.
    const ResultSet row = f.admin.query(QStringLiteral("select stat, ifnull(err_msg, 'NULL') from rlay.filerun where inx=") +
                                        QString::number(run));
    return row.field(0).text() + u':' + row.field(1).text();
}

void TstRelayStandin::movesReadyRunsOnly()
{
    QCOMPARE(f.admin.exec({QStringLiteral("insert into kam_9240.file_ea13 (reg_date, seq_num, reg_kind, user_no) "
                                          "values ('270115', 1, '3', '1001')")}),
             QString());
    const qint64 good = sendRegistration("1");
    // A run inserted by hand with stat '0' is one still being written, and the forwarder must
    // leave it alone.
    QCOMPARE(f.admin.exec({QStringLiteral("insert into rlay.filerun (filename, id, stat) values "
                                          "('21270120', 'hv924000', '0')")}),
             QString());
    // Reads the inx on the same admin connection that did the insert.
    const qint64 writing = f.admin.scalar(QStringLiteral("select last_insert_id()")).toInt64();

    RelayForwarder forwarder(*f.db);
    QString error;
    // Runs of other tests or of the demo may be ready too; only this organisation's are checked.
    QVERIFY(forwarder.forwardReadyRuns(&error).value_or(-1) >= 1);
    QCOMPARE(runState(good), QStringLiteral("5:NULL"));
    QCOMPARE(runState(writing), QStringLiteral("0:NULL"));
    // A second pass finds nothing left to move, so the first pass settled every ready run.
    QCOMPARE(forwarder.forwardReadyRuns(&error), 0);
}

void TstRelayStandin::forcedVerdict()
{
    const qint64 run = sendRegistration("0");
    // The forced verdict replaces judging, so the run gets stat 9 and this message even though its
    // records would be judged differently.
    RelayForwarder forwarder(*f.db, ForwarderVerdict{QStringLiteral("9"), QStringLiteral("출금 가능일이 지난 파일입니다.")});
    QString error;
    QCOMPARE(forwarder.forwardReadyRuns(&error), 1);
    QCOMPARE(runState(run), QStringLiteral("9:출금 가능일이 지난 파일입니다."));
}

QTEST_GUILESS_MAIN(TstRelayStandin)
#include "tst_relaystandin.moc"
