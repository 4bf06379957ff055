/*
 * Tests DownloadStatus on a recording view. InstalledStampText lays out a stamp of any length as
 * the window's version line. Single transfer events become status texts. After beginDownload, data
 * pieces move the progress bar. RequestComplete ends the download, and later data falls back to
 * plain status texts.
 */
#include "RecordingDownloadView.h"
#include "support/TestAppControl.h"
#include "update/DownloadStatus.h"

#include <QTest>

using namespace norva;

// Lets TransferEvent be a QTest data column.
Q_DECLARE_METATYPE(norva::TransferEvent)

class TstDownloadStatus : public QObject {
    Q_OBJECT
private slots:
    void installedStamp_data();
    void installedStamp();
    void eventTexts_data();
    void eventTexts();
    void progress_data();
    void progress();
    void repliesNeverMoveTheBar();
    void completedDownloadEndsTheProgress();

private:
    test::TestAppControl m_appControl;
};

void TstDownloadStatus::installedStamp_data()
{
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("text");
    QTest::newRow("ten digits") << QStringLiteral("2004090601") << QStringLiteral("Auto-UpGrade V1.5   2004.09.06/01h");
    // A short stamp is right-aligned in ten places: "12345" becomes "     12345", shown as "    .
    // 1.23/45h".
    QTest::newRow("short: blanks at the left") << QStringLiteral("12345")
                                               << QStringLiteral("Auto-UpGrade V1.5       . 1.23/45h");
    // Characters beyond ten all go into the year: "123456789012" gives year 123456, then 78, 90
    // and hour 12.
    QTest::newRow("long: extra in front") << QStringLiteral("123456789012")
                                          << QStringLiteral("Auto-UpGrade V1.5   123456.78.90/12h");
    // A null stamp leaves only the separators among blanks.
    QTest::newRow("empty") << QString() << QStringLiteral("Auto-UpGrade V1.5       .  .  /  h");
}

void TstDownloadStatus::installedStamp()
{
    QFETCH(QString, stamp);
    QFETCH(QString, text);
    QCOMPARE(InstalledStampText(stamp), text);
}

void TstDownloadStatus::eventTexts_data()
{
    QTest::addColumn<TransferEvent>("event");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("connecting") << TransferEvent::Connecting << qint64(0)
                                << QStringList{QStringLiteral("Connecting to server...")};
    QTest::newRow("connected") << TransferEvent::Connected << qint64(0)
                               << QStringList{QStringLiteral("Connected to server.")};
    QTest::newRow("request sent") << TransferEvent::RequestSent << qint64(12)
                                  << QStringList{QStringLiteral("Request sent: 12 bytes")};
    QTest::newRow("reply") << TransferEvent::ResponseReceived << qint64(23)
                           << QStringList{QStringLiteral("수신데이타 요청중: 23 bytes")};
    // Data outside a download reads like a reply: a byte count on the status line, never a
    // progress step.
    QTest::newRow("data outside a download") << TransferEvent::DataReceived << qint64(40)
                                             << QStringList{QStringLiteral("수신데이타 요청중: 40 bytes")};
    QTest::newRow("request complete") << TransferEvent::RequestComplete << qint64(0)
                                      << QStringList{QStringLiteral("연결요청 완료")};
    QTest::newRow("closing") << TransferEvent::Closing << qint64(0) << QStringList{QStringLiteral("연결을 종료하는중.")};
    QTest::newRow("closed") << TransferEvent::Closed << qint64(0) << QStringList{QStringLiteral("연결 종료")};
}

void TstDownloadStatus::eventTexts()
{
    QFETCH(TransferEvent, event);
    QFETCH(qint64, bytes);
    QFETCH(QStringList, texts);
    test::RecordingDownloadView view;
    DownloadStatus status(view, m_appControl);
    status.transferEvent(event, bytes);
    QCOMPARE(view.statuses, texts);
    // Single events never touch the progress bar.
    QVERIFY(view.percents.isEmpty());
}

void TstDownloadStatus::progress_data()
{
    QTest::addColumn<qint64>("expectedSize");
    QTest::addColumn<QList<qint64>>("pieces");
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<QString>("lastPercentText");
    // Pieces add up to 50, 100 and 200 of 200 bytes, giving 25, 50 and 100 percent.
    QTest::newRow("in pieces") << qint64(200) << QList<qint64>{50, 50, 100} << QList<int>{25, 50, 100}
                               << QStringLiteral("(100%)");
    // 1 and 2 of 3 bytes are 33.3 and 66.6 percent, cut down to 33 and 66 without rounding.
    QTest::newRow("rounded down") << qint64(3) << QList<qint64>{1, 1} << QList<int>{33, 66} << QStringLiteral("(66%)");
    // 120 of 100 bytes stops at 100, not 120.
    QTest::newRow("more than announced") << qint64(100) << QList<qint64>{90, 30} << QList<int>{90, 100}
                                         << QStringLiteral("(100%)");
    // No size from the server: nothing to divide by, so no progress rather than a failure.
    QTest::newRow("size unknown") << qint64(-1) << QList<qint64>{10} << QList<int>{} << QString();
    // A size of zero, like an unknown one, gives no progress step.
    QTest::newRow("empty file") << qint64(0) << QList<qint64>{10} << QList<int>{} << QString();
}

void TstDownloadStatus::progress()
{
    QFETCH(qint64, expectedSize);
    QFETCH(QList<qint64>, pieces);
    QFETCH(QList<int>, percents);
    QFETCH(QString, lastPercentText);
    test::RecordingDownloadView view;
    DownloadStatus status(view, m_appControl);
    status.beginDownload(expectedSize);
    for (const qint64 piece : pieces)
        status.transferEvent(TransferEvent::DataReceived, piece);
    QCOMPARE(view.percents, percents);
    QCOMPARE(view.percentTexts.isEmpty() ? QString() : view.percentTexts.last(), lastPercentText);
    // Data pieces inside a download add no status text.
    QVERIFY(view.statuses.isEmpty());
}

void TstDownloadStatus::repliesNeverMoveTheBar()
{
    test::RecordingDownloadView view;
    DownloadStatus status(view, m_appControl);
    status.beginDownload(100);
    // The 60-byte reply counts toward neither the bar nor the byte text; only the later 10 bytes
    // move it, to 10%.
    status.transferEvent(TransferEvent::ResponseReceived, 60);
    status.transferEvent(TransferEvent::DataReceived, 10);
    QCOMPARE(view.percents, QList<int>{10});
    QCOMPARE(view.bytesTexts, QStringList{QStringLiteral("Downloading   10 of 100")});
}

void TstDownloadStatus::completedDownloadEndsTheProgress()
{
    test::RecordingDownloadView view;
    DownloadStatus status(view, m_appControl);
    status.beginDownload(10);
    status.transferEvent(TransferEvent::DataReceived, 10);
    // Once the whole size has arrived, RequestComplete adds the download-complete text after its
    // own. A later piece goes to the status line as if no download were running, and the bar stays
    // at 100.
    status.transferEvent(TransferEvent::RequestComplete, 0);
    status.transferEvent(TransferEvent::DataReceived, 5);
    QCOMPARE(view.statuses, (QStringList{QStringLiteral("연결요청 완료"), QStringLiteral("다운로드 완료. "),
                                         QStringLiteral("수신데이타 요청중: 5 bytes")}));
    QCOMPARE(view.percents, QList<int>{100});
}

QTEST_GUILESS_MAIN(TstDownloadStatus)
#include "tst_downloadstatus.moc"
