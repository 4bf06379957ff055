/*
 * Checks the relay's fixed-width text helpers and its run-status logic with table-driven Qt tests,
 * without a database server. Each `_data` slot builds named rows, and its paired slot fetches the
 * columns and compares the helper's result. The cases cover padding, keys built from a server time
 * or a file name, the layout of start, header and trailer records, and how a run's status text
 * maps to a verdict. The last test ticks a `RelayWatch` against a `Database` that was never
 * connected and checks that the animation advances without any query or prompt.
 */
#include "db/Database.h"
#include "relay/RelayKeys.h"
#include "relay/RelayRecords.h"
#include "relay/RelayWatch.h"
#include "support/ScriptedPrompt.h"
#include "support/TestAppControl.h"

#include <QTest>

using namespace norva;

// Each data-driven slot is paired with its `_data` slot. QTest runs the paired slot once per row
// that the `_data` slot adds.
class TstRelayFormat : public QObject {
    Q_OBJECT
private slots:
    void padRight_data();
    void padRight();
    void currentTimeKey_data();
    void currentTimeKey();
    void fileDate_data();
    void fileDate();
    void recordsKeepTheirWidth_data();
    void recordsKeepTheirWidth();
    void verdicts_data();
    void verdicts();
    void animationWrapsWithoutPolling();
};

void TstRelayFormat::padRight_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("padded");
    // `PadRight` fills with spaces on the right up to the width. For example, "1234" at width 6
    // becomes "1234" followed by two spaces.
    QTest::newRow("shorter") << "1234" << 6 << "1234  ";
    // Surrounding blanks are trimmed before padding. " 12 " becomes "12" and then gets four spaces
    // to reach width 6, so the leading space is lost.
    QTest::newRow("trimmed first") << " 12 " << 6 << "12    ";
    QTest::newRow("exact") << "123456" << 6 << "123456";
    // A value longer than the width is cut from the right: eleven digits at width 10 keep
    // "1234567890".
    QTest::newRow("longer is cut") << "12345678901" << 10 << "1234567890";
    // An empty value still yields a field of the full width, made of blanks only.
    QTest::newRow("empty") << "" << 3 << "   ";
}

void TstRelayFormat::padRight()
{
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QString, padded);
    QCOMPARE(PadRight(value, width), padded);
}

void TstRelayFormat::currentTimeKey_data()
{
    QTest::addColumn<QString>("serverDateTime");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("hour");
    // The key keeps the two-digit year, month, day and hour in that order: "27-01-15 18:05:09"
    // gives "270115" followed by "18". Minutes and seconds are dropped.
    QTest::newRow("afternoon") << "27-01-15 18:05:09" << "27011518" << 18;
    // Midnight gives hour "00", and `hourOfKey` reads it back as 0 rather than failing.
    QTest::newRow("midnight") << "00-02-29 00:00:00" << "00022900" << 0;
}

void TstRelayFormat::currentTimeKey()
{
    QFETCH(QString, serverDateTime);
    QFETCH(QString, key);
    QFETCH(int, hour);
    QCOMPARE(norva::currentTimeKey(serverDateTime), key);
    QCOMPARE(hourOfKey(key), hour);
}

void TstRelayFormat::fileDate_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QDate>("date");
    // The date comes from the six characters after the four-character prefix: "EB13270115" yields
    // "270115", which is 15 January 2027.
    QTest::newRow("2027") << "EB13270115" << QDate(2027, 1, 15);
    QTest::newRow("29 is 2029") << "EB21291231" << QDate(2029, 12, 31);
    // Two-digit years pivot between 29 and 30. Here "29" is read as 2029 and "30" as 1930.
    QTest::newRow("30 is 1930") << "EB21300101" << QDate(1930, 1, 1);
    // A name too short to hold a date gives an invalid `QDate`.
    QTest::newRow("no date") << "EB13" << QDate();
    // Month 13 and day 32 also give an invalid date rather than a rolled-over one.
    QTest::newRow("not a date") << "EB13271332" << QDate();
}

void TstRelayFormat::fileDate()
{
    QFETCH(QString, fileName);
    QFETCH(QDate, date);
    QCOMPARE(relayFileDate(fileName), date);
    // `noonKey` appends hour "12" to the yyMMdd form of the date, for example "27011512". For an
    // invalid date it returns an empty string.
    QCOMPARE(noonKey(date), date.isValid() ? date.toString(QStringLiteral("yyMMdd")) + QStringLiteral("12") : QString());
}

void TstRelayFormat::recordsKeepTheirWidth_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("start");
    // The constant has 16 characters, the width its field takes in the start record.
    const QString constant = QStringLiteral("abcdefghABCDEFGH");
    // The start record is "S", the organisation code, the password padded to 8, and the
    // 16-character constant. It continues with "MEMA" for file kind 13, then "20" and the yyMMdd
    // date.
    QTest::newRow("start") << relayStartRecord(relaySenderBlock(QStringLiteral("hv123456"), QStringLiteral("pw123456"),
                                                                constant), QStringLiteral("13"), QStringLiteral("270115"))
                           << "Shv123456pw123456abcdefghABCDEFGHMEMA20270115 ";
    // A 3-character password is padded to 8. The 19-character constant is cut back to 16, and kind
    // "21" takes "PAYA" in place of "MEMA".
    QTest::newRow("start, short password and long constant")
        << relayStartRecord(relaySenderBlock(QStringLiteral("hv123456"), QStringLiteral("pw1"),
                                             constant + QStringLiteral("XYZ")), QStringLiteral("21"),
                            QStringLiteral("270120"))
        << "Shv123456pw1     abcdefghABCDEFGHPAYA20270120 ";
    // For kind 13 the header carries only the count padded to 6, so the amount "999" does not
    // appear anywhere in the record.
    QTest::newRow("header 13 leaves the amount out")
        << relayHeaderRecord(QStringLiteral("hv123456"), QStringLiteral("13"), QStringLiteral("1234"),
                             QStringLiteral("999")) << "Hhv1234561234                ";
    // For kind 21 the count is cut to 6 characters ("1234567" to "123456") and the amount to 10
    // ("123456789012" to "1234567890").
    QTest::newRow("header 21 cuts a long amount")
        << relayHeaderRecord(QStringLiteral("hv123456"), QStringLiteral("21"), QStringLiteral("1234567"),
                             QStringLiteral("123456789012")) << "Hhv1234561234561234567890 ";
    QTest::newRow("trailer") << relayTrailerRecord(QStringLiteral("hv123456")) << "Thv123456 ";
}

void TstRelayFormat::recordsKeepTheirWidth()
{
    QFETCH(QString, record);
    QFETCH(QString, start);
    // Every built record, whatever its kind, must be exactly `kRelayRecordLength` characters long.
    QCOMPARE(record.size(), kRelayRecordLength);
    QCOMPARE(record.left(start.size()), start);
    // After the expected start, the rest of the record may hold only blanks.
    QCOMPARE(record.mid(start.size()).trimmed(), QString());
}

void TstRelayFormat::verdicts_data()
{
    QTest::addColumn<QString>("stat");
    QTest::addColumn<int>("verdict");
    // Status "1" means the relay is still waiting. "3", "4" and "9" are failures, and "2" and "5"
    // count as completed.
    QTest::newRow("1 waits") << "1" << int(RelayVerdict::Waiting);
    QTest::newRow("3 failed") << "3" << int(RelayVerdict::Failed);
    QTest::newRow("4 failed") << "4" << int(RelayVerdict::Failed);
    QTest::newRow("9 failed") << "9" << int(RelayVerdict::Failed);
    QTest::newRow("5 completed") << "5" << int(RelayVerdict::Completed);
    QTest::newRow("2 completed") << "2" << int(RelayVerdict::Completed);
}

void TstRelayFormat::verdicts()
{
    QFETCH(QString, stat);
    QFETCH(int, verdict);
    QCOMPARE(int(relayVerdictOf(stat)), verdict);
}

// `closed` is constructed but never connected. Any query during the ticks would therefore go to a
// database with no connection.
void TstRelayFormat::animationWrapsWithoutPolling()
{
    test::ScriptedPrompt prompt;
    test::TestAppControl appControl;
    Database closed(prompt, appControl);
    RelayWatch watch;
    QList<int> images;
    for (int i = 0; i < 7; ++i) {
        // No run is being watched, so every tick must report Waiting and only step the animation
        // image through 1 to 3.
        const RelayWatch::Tick tick = watch.tick(closed, 3);
        QCOMPARE(tick.verdict, RelayVerdict::Waiting);
        images << tick.image;
    }
    // Seven ticks with 3 images wrap after every third: 1, 2, 3, 1, 2, 3, 1.
    QCOMPARE(images, (QList<int>{1, 2, 3, 1, 2, 3, 1}));
    // No prompt entry means the ticks never reached the database or reported an error.
    QVERIFY(prompt.entries().isEmpty());
}

QTEST_GUILESS_MAIN(TstRelayFormat)
#include "tst_relayformat.moc"
