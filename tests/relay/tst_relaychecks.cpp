/*
 * Unit tests for checkRelayRun: helpers build relay runs of a start record, a header, detail
 * records and a trailer in fixed-width columns. One test checks that well-formed debit (type 21),
 * registration (type 13) and empty debit runs pass. A data-driven test checks that each single
 * corrupted field yields exactly one problem, with the expected kind, record number and field
 * name. Records count from the start record, so the header is record 2 and the first detail is
 * record 3.
 */
#include "relay/RelayRecordChecks.h"
#include "relay/RelayRecords.h"

#include "support/TestEnvironment.h"

#include <QTest>

using namespace norva;

// Registered so CmsProblemKind can serve as a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(norva::CmsProblemKind)

namespace {

const QString kOrg = QStringLiteral("hv924000");

QString blanks(int count)
{
    return QString(count, u' ');
}

// The start record's sender block as the relay window builds it, with the shipped relay constant.
QString senderBlock()
{
    // Built once and reused by every run; the relay constant comes from the test environment's
    // service settings.
    static const QString block = relaySenderBlock(kOrg, QStringLiteral("pw123456"),
                                                  test::TestEnvironment().service().relaySenderConstant);
    return block;
}

// A debit detail record as the relay's detail statement builds it.
QString debitDetail(const QString &seq, const QString &amount)
{
    // With a six-character seq the columns add up to 128 characters: 50 before seq, 6 of seq, 6
    // blanks, 12 of amount and 54 blanks.
    return u'D' + kOrg + u'N' + QStringLiteral("1001").leftJustified(20) + QStringLiteral("orukam") + blanks(14) +
           seq + blanks(6) + amount.leftJustified(12) + blanks(54);
}

// The account name is appended as given, so it alone decides the length: 108 characters plus the
// name, which is 128 for a name padded to 20 and 111 for the bare three-syllable name.
QString registrationDetail(const QString &accountName)
{
    return u'D' + kOrg + u'N' + QStringLiteral("1001").leftJustified(20) + QStringLiteral("orukam") + blanks(14) +
           blanks(20) + QStringLiteral("04") + QStringLiteral("12345678901234").leftJustified(15) + accountName +
           QStringLiteral("850101").leftJustified(13) + blanks(8);
}

// The header takes the count and amount strings as given, not derived from the details, so a test
// can make them disagree.
QStringList debitRun(const QString &count, const QString &amount, const QStringList &details)
{
    return QStringList{relayStartRecord(senderBlock(), QStringLiteral("21"), QStringLiteral("270120")),
                       relayHeaderRecord(kOrg, QStringLiteral("21"), count, amount)} +
           details + QStringList{relayTrailerRecord(kOrg)};
}

// A registration run of one detail record whose header counts one.
QStringList registrationRun(const QString &detail)
{
    return QStringList{relayStartRecord(senderBlock(), QStringLiteral("13"), QStringLiteral("270115")),
                       relayHeaderRecord(kOrg, QStringLiteral("13"), QStringLiteral("1"), QString()), detail,
                       relayTrailerRecord(kOrg)};
}

}  // namespace

class TstRelayChecks : public QObject {
    Q_OBJECT
private slots:
    void soundRunsPass();
    void oneFaultOneProblem_data();
    void oneFaultOneProblem();
};

void TstRelayChecks::soundRunsPass()
{
    const QStringList debit = debitRun(QStringLiteral("2"), QStringLiteral("75000"),
                                       {debitDetail(QStringLiteral("000007"), QStringLiteral("50000")),
                                        debitDetail(QStringLiteral("000008"), QStringLiteral("25000"))});
    QVERIFY(checkRelayRun(QStringLiteral("21"), debit).passed());
    // Padding the name to its 20-character column gives the full 128-character record.
    QVERIFY(checkRelayRun(QStringLiteral("13"), registrationRun(registrationDetail(QStringLiteral("김민준").leftJustified(20))))
                .passed());
    // An empty run (no detail rows for the date) is sound when its header says so.
    QVERIFY(checkRelayRun(QStringLiteral("21"), debitRun(QStringLiteral("0"), QStringLiteral("0"), {})).passed());
}

void TstRelayChecks::oneFaultOneProblem_data()
{
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<CmsProblemKind>("kind");
    QTest::addColumn<qint64>("record");
    QTest::addColumn<QString>("field");
    const QString detail = debitDetail(QStringLiteral("000007"), QStringLiteral("50000"));
    // The bare name makes the detail 111 characters long, so record 3 fails on length.
    QTest::newRow("account name shorter than its column")
        << QStringLiteral("13") << registrationRun(registrationDetail(QStringLiteral("김민준")))
        << CmsProblemKind::Size << qint64(3) << QStringLiteral("레코드 길이");
    // The header counts 2 while only one detail follows, so the header, record 2, is flagged.
    QTest::newRow("header count") << QStringLiteral("21")
                                  << debitRun(QStringLiteral("2"), QStringLiteral("50000"), {detail})
                                  << CmsProblemKind::Totals << qint64(2) << QStringLiteral("건수");
    // The header says 50001 against a single 50000 detail.
    QTest::newRow("header amount") << QStringLiteral("21")
                                   << debitRun(QStringLiteral("1"), QStringLiteral("50001"), {detail})
                                   << CmsProblemKind::Totals << qint64(2) << QStringLiteral("금액");
    // A letter O stands where a zero belongs in the amount.
    QTest::newRow("amount not digits")
        << QStringLiteral("21")
        << debitRun(QStringLiteral("1"), QStringLiteral("50000"), {debitDetail(QStringLiteral("000007"), QStringLiteral("5O000"))})
        << CmsProblemKind::Format << qint64(3) << QStringLiteral("금액");
    QTest::newRow("serial number not digits")
        << QStringLiteral("21")
        << debitRun(QStringLiteral("1"), QStringLiteral("50000"), {debitDetail(QStringLiteral("00000A"), QStringLiteral("50000"))})
        << CmsProblemKind::Format << qint64(3) << QStringLiteral("일련번호");
    // Two details follow a header counting one, and the removed trailer leaves a detail as the
    // fourth and last record; the row still expects only the structural problem.
    QStringList noTrailer = debitRun(QStringLiteral("1"), QStringLiteral("50000"), {detail, detail});
    noTrailer.removeLast();
    QTest::newRow("no trailer last") << QStringLiteral("21") << noTrailer << CmsProblemKind::Structure << qint64(4)
                                     << QStringLiteral("구분코드");
}

void TstRelayChecks::oneFaultOneProblem()
{
    QFETCH(QString, fileType);
    QFETCH(QStringList, records);
    QFETCH(CmsProblemKind, kind);
    QFETCH(qint64, record);
    QFETCH(QString, field);
    const CmsFileVerdict verdict = checkRelayRun(fileType, records);
    // Exactly one problem is required, so a fault that also raises a second report fails the row.
    QCOMPARE(verdict.problems.size(), 1);
    QCOMPARE(verdict.problems.front().kind, kind);
    QCOMPARE(verdict.problems.front().record, record);
    QCOMPARE(verdict.problems.front().field, field);
}

QTEST_GUILESS_MAIN(TstRelayChecks)
#include "tst_relaychecks.moc"
