// The window's value mappings and the LV3 rows, without a window.
#include "kftc/KftcFormats.h"
#include "kftc/KftcWindowState.h"
#include "kftc/ModuleRecords.h"
#include "kftc/SendOperations.h"
#include "kftc/SendResultRows.h"

#include <QTest>

using namespace norva;

// Checks the window's text mappings and list rows as plain functions, with no window and no GUI.
class TstKftcFormats : public QObject {
    Q_OBJECT
private slots:
    void formatStampText_data();
    void formatStampText();
    void sendStatusText_data();
    void sendStatusText();
    void orgCode_data();
    void orgCode();
    void splitRecordsRefusesShortLists_data();
    void splitRecordsRefusesShortLists();
    void sendResultRows();
    void cancellableRows();
    void sendResultText_data();
    void sendResultText();
};

void TstKftcFormats::formatStampText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");
    // Input is trimmed first. Eight digits become a date, fourteen digits become a date and time,
    // and any other length, including empty, gives an empty text.
    QTest::newRow("date") << QStringLiteral("20261212") << QStringLiteral("2026-12-12");
    QTest::newRow("time") << QStringLiteral(" 20261212093005 ") << QStringLiteral("2026-12-12 09:30:05");
    QTest::newRow("other length") << QStringLiteral("2026121") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TstKftcFormats::formatStampText()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QCOMPARE(FormatStampText(text), formatted);
}

void TstKftcFormats::sendStatusText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("재 전송요 (전송중 오류)");
    QTest::newRow("08") << QStringLiteral("08") << QStringLiteral("완료");
    // Only the integer part of the code counts, so 4.7 is read as 4.
    QTest::newRow("integer part") << QStringLiteral("4.7") << QStringLiteral("재 전송요 (Data 오류)");
    QTest::newRow("11") << QStringLiteral("11") << QStringLiteral("DSA 검증중");
    QTest::newRow("77") << QStringLiteral("77") << QStringLiteral("취소처리");
    // A code with no text of its own, and any input that is not a finite number within int range,
    // gives an empty text.
    QTest::newRow("12") << QStringLiteral("12") << QString();
    QTest::newRow("not a number") << QStringLiteral("x") << QString();
    QTest::newRow("nan") << QStringLiteral("nan") << QString();
    QTest::newRow("-nan") << QStringLiteral("-nan") << QString();
    QTest::newRow("inf") << QStringLiteral("inf") << QString();
    QTest::newRow("beyond any int") << QStringLiteral("1e300") << QString();
}

void TstKftcFormats::sendStatusText()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(SendStatusText(code), text);
}

void TstKftcFormats::orgCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // A code is valid only when it is exactly 10 characters long and starts with 99.
    QTest::newRow("99 and 10") << QStringLiteral("9912345678") << true;
    QTest::newRow("10 without 99") << QStringLiteral("9812345678") << false;
    QTest::newRow("99 but 9") << QStringLiteral("991234567") << false;
    QTest::newRow("99 but 11") << QStringLiteral("99123456789") << false;
    QTest::newRow("empty") << QString() << false;
}

void TstKftcFormats::orgCode()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(KftcWindowState::isValidOrgCode(code), valid);
}

void TstKftcFormats::splitRecordsRefusesShortLists_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("records");
    // Fields are split on '|' and each record takes 2 fields, so 4 fields hold 2 records. A count
    // of 3 would need 6 fields and is refused.
    QTest::newRow("two records") << 2 << QStringLiteral("a|b|c|d") << 2;
    // A zero count on empty data is an empty list and not a refusal.
    QTest::newRow("nothing") << 0 << QString() << 0;
    QTest::newRow("more than it holds") << 3 << QStringLiteral("a|b|c|d") << -1;
    QTest::newRow("count on empty data") << 1 << QString() << -1;
    QTest::newRow("negative") << -1 << QString() << -1;
}

void TstKftcFormats::splitRecordsRefusesShortLists()
{
    QFETCH(int, count);
    QFETCH(QString, data);
    QFETCH(int, records);
    QString error;
    const auto split = splitRecords({count, data}, 2, &error);
    QCOMPARE(split ? static_cast<int>(split->size()) : -1, records);
    // The error text is set exactly when the split is refused.
    QCOMPARE(error.isEmpty(), records >= 0);
}

void TstKftcFormats::sendResultRows()
{
    // One 12-field send result record.
    const QList<QStringList> records{{QStringLiteral("EB211215"), QStringLiteral("21"), QStringLiteral("8"),
                                      QStringLiteral("1002"), QStringLiteral("1234567"), QStringLiteral("1002"),
                                      QStringLiteral("1234567"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("N"),
                                      QString(), QStringLiteral("20261212093005")}};
    const QList<ListRow> rows = norva::sendResultRows(SendResultLayout::SendResults, records);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].key, QStringLiteral("TM1"));
    // Rows gain an empty first column, giving 13 texts from 12 fields. Status "8" becomes 완료,
    // counts and amounts gain commas, and the 14-digit stamp is formatted.
    QCOMPARE(rows[0].texts, (QStringList{QString(), QStringLiteral("EB211215"), QStringLiteral("21"), QStringLiteral("완료"),
                                         QStringLiteral("1,002"), QStringLiteral("1,234,567"), QStringLiteral("1,002"),
                                         QStringLiteral("1,234,567"), QStringLiteral("0"), QStringLiteral("0"),
                                         QStringLiteral("N"), QString(), QStringLiteral("2026-12-12 09:30:05")}));
    // The tooltip joins the file name, result, error message and time, each followed by a comma
    // and a line break except the last.
    QCOMPARE(rows[0].toolTip, QStringLiteral("파일명:EB211215, \n송신결과:완료, \n에러메시지:, \n송신시간:2026-12-12 09:30:05"));
    const QList<ListColumn> columns = sendResultColumns(SendResultLayout::SendResults);
    QCOMPARE(columns.size(), 13);
    QCOMPARE(columns[12].heading, QStringLiteral("송신시각"));
    // Column widths are given in twips.
    QCOMPARE(columns[12].widthTwips, 1800);
    QCOMPARE(columns[12].alignment, Qt::AlignHCenter);
    QCOMPARE(columns[4].alignment, Qt::AlignRight);
}

void TstKftcFormats::cancellableRows()
{
    // Two records of the cancellable layout. The second has no path and no time.
    const QList<QStringList> records{
        {QStringLiteral("EB131213"), QStringLiteral("sent/EB131213-20261213"), QStringLiteral("20261213"),
         QStringLiteral("1200"), QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("8"),
         QStringLiteral("0"), QStringLiteral("20261212100000")},
        {QStringLiteral("EB211215"), QString(), QStringLiteral("20261215"), QStringLiteral("150"), QStringLiteral("1"),
         QStringLiteral("1"), QStringLiteral("10000"), QStringLiteral("1"), QStringLiteral("10000"), QString()}};
    const QList<ListRow> rows = norva::sendResultRows(SendResultLayout::Cancellable, records);
    QCOMPARE(rows[1].key, QStringLiteral("TM2"));
    // The size gains commas and a "byte" suffix, and status "8" again reads 완료. The path stays in
    // column 2, whose width is 0.
    QCOMPARE(rows[0].texts, (QStringList{QString(), QStringLiteral("EB131213"), QStringLiteral("sent/EB131213-20261213"),
                                         QStringLiteral("2026-12-13"), QStringLiteral("1,200byte"), QStringLiteral("완료"),
                                         QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("0"),
                                         QStringLiteral("2026-12-12 10:00:00")}));
    // Amount fields are grouped too: 10000 becomes 10,000.
    QCOMPARE(rows[1].texts[7], QStringLiteral("10,000"));
    // The second record's status "1" reads 처리중 in the tooltip, and the empty time leaves 송신시간
    // blank.
    QCOMPARE(rows[1].toolTip, QStringLiteral("파일명:EB211215, \n파일처리일자:2026-12-15, \n수신결과:처리중, \n송신시간:"));
    const QList<ListColumn> columns = sendResultColumns(SendResultLayout::Cancellable);
    QCOMPARE(columns.size(), 11);
    QCOMPARE(columns[0].heading, QStringLiteral("0"));
    QCOMPARE(columns[2].widthTwips, 0);
    // kCancellableDateColumn must be 3, and that column must carry the 파일처리일자 heading.
    QCOMPARE(QString::number(kCancellableDateColumn) + columns[kCancellableDateColumn].heading, QStringLiteral("3파일처리일자"));
}

void TstKftcFormats::sendResultText_data()
{
    QTest::addColumn<QStringList>("reply");
    QTest::addColumn<QString>("text");
    const QString common = QStringLiteral("파일명 : EB211215\n송신결과 : 완료\n에러메시지 : \n송신시간 : 2026-12-12 09:30:05");
    // The reply fields are name, status, error, time, type and remaining limit. Only the type-21
    // reply adds the remaining-limit line, grouped as 48,765,433.
    QTest::newRow("debit request") << QStringList{QStringLiteral("EB211215"), QStringLiteral("8"), QString(),
                                                  QStringLiteral("20261212093005"), QStringLiteral("21"),
                                                  QStringLiteral("48765433")}
                                   << common + QStringLiteral("\n잔여한도조회 : 48,765,433");
    // A type-13 reply with an empty remaining field stops after the common four lines.
    QTest::newRow("registration") << QStringList{QStringLiteral("EB211215"), QStringLiteral("8"), QString(),
                                                 QStringLiteral("20261212093005"), QStringLiteral("13"), QString()}
                                  << common;
}

void TstKftcFormats::sendResultText()
{
    QFETCH(QStringList, reply);
    QFETCH(QString, text);
    QCOMPARE(SendOperations::sendResultText(QStringLiteral("EB211215"), reply), text);
}

QTEST_GUILESS_MAIN(TstKftcFormats)
#include "tst_kftcformats.moc"
