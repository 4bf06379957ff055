/*
 * Runs two copies of an external sender program against the same debit file of one organisation,
 * to check that exactly one relay run is written. `Sender` starts the built program
 * `relay_send_once` with the file name, row count, total amount and pause time, and collects its
 * standard output. A sender can pause after writing its run row and print "paused", so the second
 * sender starts while the first run is held open. Once both have finished, the output of the one
 * that printed "run N" is taken as the winner. That run must be complete, and the other program
 * must report that the file was already sent or is being sent, then stop.
 */
#include "RelayFixture.h"
#include "support/BuiltPrograms.h"

#include <QProcess>
#include <QTest>

using namespace norva;

namespace {

// The expected "message:" lines printed by the losing program. The second one carries an escaped
// newline exactly as the program prints it.
const QString kAlreadySent =
    QStringLiteral("message: 이미 전송한 파일입니다. 잘못된 파일인 경우 1599-0101 연락바랍니다.");
const QString kBeingSent = QStringLiteral("message: [EB21270120] 파일은 지금 다른 곳에서 전송하고 있습니다.\\n전송이 끝난 "
                                          "뒤 목록을 다시 확인하여 주십시오. 계속되면 1599-0101 로 연락바랍니다.");

// One program sending EB21270120, whose debit rows pay 100 won each.
class Sender {
public:
    // The amount is the row count times 100, matching the debit rows the tests add at 100 each. It
    // is computed in 64 bits so that 200,000 rows cannot overflow.
    Sender(int rows, int pauseMs)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 amount = qint64(rows) * 100;
        m_process.start(test::BuiltProgram(QStringLiteral("relay_send_once")),
                        {QStringLiteral("EB21270120"), QString::number(rows), QString::number(amount),
                         QString::number(pauseMs)});
    }

    // Reads output until the program prints "paused". It gives up and returns false when no output
    // arrives within 30 seconds of any one wait.
    bool waitForPause()
    {
        while (!m_output.contains(QStringLiteral("paused\n"))) {
            if (!m_process.waitForReadyRead(30000))
                return false;
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        }
        return true;
    }
    // Its lines once it has ended; empty when it did not end in time.
    QStringList finish()
    {
        // Two minutes are allowed, because the case with 200,000 rows writes a large run.
        if (!m_process.waitForFinished(120000))
            return {};
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        // Only complete non-empty lines are returned, so a trailing newline adds no empty entry.
        return m_output.split(u'\n', Qt::SkipEmptyParts);
    }
    void kill()
    {
        m_process.kill();
        // Waits after killing, so the process has fully ended before the second sender starts.
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_output;
};

// Reads the run index from a last line of the form "run 42", giving 42. Any other output, or none
// at all, gives 0.
qint64 runOf(const QStringList &lines)
{
    return lines.isEmpty() || !lines.last().startsWith(QStringLiteral("run ")) ? 0 : lines.last().mid(4).toLongLong();
}

}  // namespace

// Two programs of the same organisation send the same file at the same moment.
class TstRelaySameFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void secondSenderMeetsTheFirstRun_data();
    void secondSenderMeetsTheFirstRun();
    void secondSenderGoesAfterTheFirstDies();

private:
    int runsOfTheFile();

    test::RelayFixture f;
};

void TstRelaySameFile::initTestCase()
{
    QVERIFY2(f.admin.isOpen(), "the test database server is not running");
    QCOMPARE(f.createOrganisation(), QString());
}

void TstRelaySameFile::init()
{
    // Unlike the other relay tests, no connection is opened here, because only the external
    // programs send.
    QCOMPARE(f.reset(), QString());
}

void TstRelaySameFile::cleanupTestCase()
{
    f.dropOrganisation();
}

int TstRelaySameFile::runsOfTheFile()
{
    // The relay names the run after the file without its "EB" prefix, so this counts runs of
    // EB21270120 for this organisation.
    return f.admin.scalar(QStringLiteral("select count(*) from rlay.filerun where filename='21270120' and "
                                         "id='hv924000'")).toInt();
}

void TstRelaySameFile::secondSenderMeetsTheFirstRun_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pauseMs");
    // The first program pauses for 1.5 seconds after writing its run row, so the second is certain
    // to meet that run.
    QTest::newRow("small file, the first paused after its run row") << 3 << 1500;
    // With no pause, either program may win. A run this large can also outlast the loser's wait.
    QTest::newRow("200,000 records") << 200000 << 0;
}

// Exactly one run is written; the other program is told the file was sent, or is being sent when the
// first takes longer than a sender waits.
void TstRelaySameFile::secondSenderMeetsTheFirstRun()
{
    QFETCH(int, rows);
    QFETCH(int, pauseMs);
    QCOMPARE(f.addDebitRows(QStringLiteral("270120"), rows, QStringLiteral("100")), QString());
    Sender first(rows, pauseMs);
    if (pauseMs > 0)
        QVERIFY(first.waitForPause());
    Sender second(rows, pauseMs);
    const QStringList firstLines = first.finish();
    const QStringList secondLines = second.finish();
    QVERIFY(!firstLines.isEmpty() && !secondLines.isEmpty());
    // The winner is the program whose last line names a run.
    const bool firstWon = runOf(firstLines) > 0;
    const QStringList &winner = firstWon ? firstLines : secondLines;
    const QStringList &loser = firstWon ? secondLines : firstLines;
    if (pauseMs > 0) {
        QVERIFY(firstWon);
        // With the pause, the first program must win. The second must print the already-sent
        // message and then "stopped".
        QCOMPARE(loser, (QStringList{kAlreadySent, QStringLiteral("stopped")}));
    } else {
        QCOMPARE(loser.size(), 2);
        QVERIFY2(loser[0] == kAlreadySent || loser[0] == kBeingSent, qPrintable(loser[0]));
        QCOMPARE(loser[1], QStringLiteral("stopped"));
    }
    QCOMPARE(runsOfTheFile(), 1);
    // `runFault` returns an empty text when the winner's run holds all the expected records in the
    // right form.
    QCOMPARE(f.runFault(runOf(winner), rows), QString());
}

// The first program dies after its run row: nothing of it remains and the second sends the file.
void TstRelaySameFile::secondSenderGoesAfterTheFirstDies()
{
    QCOMPARE(f.addDebitRows(QStringLiteral("270120"), 3, QStringLiteral("100")), QString());
    // A 60-second pause holds the first run open, uncommitted, until the kill.
    Sender first(3, 60000);
    QVERIFY(first.waitForPause());
    // Killing the first program ends its connection, so its open transaction is rolled back by the
    // server.
    first.kill();
    Sender second(3, 0);
    const QStringList lines = second.finish();
    // The second program prints only its run line. It met neither the already-sent nor the
    // being-sent message.
    QCOMPARE(lines.size(), 1);
    QVERIFY(runOf(lines) > 0);
    // One run only: the killed program's run row did not survive.
    QCOMPARE(runsOfTheFile(), 1);
    QCOMPARE(f.runFault(runOf(lines), 3), QString());
}

QTEST_GUILESS_MAIN(TstRelaySameFile)
#include "tst_relaysamefile.moc"
