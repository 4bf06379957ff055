#include "cmsfiles/AmountSum.h"

#include <QTest>

#include <limits>

using namespace norva;

// A file of extreme amounts (a million records of 9,999,999,999,999) passes the range of a 64-bit sum; the
// checks then report the total as out of range instead of overflowing.
class TstAmountSum : public QObject {
    Q_OBJECT
private slots:
    void sum_data();
    void sum();
};

void TstAmountSum::sum_data()
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    QTest::addColumn<QList<qint64>>("amounts");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<qint64>("total");
    QTest::newRow("nothing") << QList<qint64>() << true << qint64(0);
    QTest::newRow("ordinary amounts") << QList<qint64>{1500, 20000, 9999999999999} << true << qint64(10000000021499);
    QTest::newRow("up to the largest sum") << QList<qint64>{max - 9999999999999, 9999999999999} << true << max;
    QTest::newRow("one past it") << QList<qint64>{max - 9999999999999, 9999999999999, 1} << false << qint64(0);
    QTest::newRow("stays out of range") << QList<qint64>{max, 1, -5} << false << qint64(0);
}

void TstAmountSum::sum()
{
    QFETCH(QList<qint64>, amounts);
    QFETCH(bool, inRange);
    QFETCH(qint64, total);
    AmountSum sum;
    for (const qint64 amount : amounts)
        sum.add(amount);
    QCOMPARE(sum.total().has_value(), inRange);
    if (inRange)
        QCOMPARE(*sum.total(), total);
}

QTEST_GUILESS_MAIN(TstAmountSum)
#include "tst_amountsum.moc"
