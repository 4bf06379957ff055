// A month at a glance: the figures of the EB22 and EB14 result files that the test centre makes, read from
// the working folder and the backup tree, and the CSV and SVG files of them.
#include "CmsFixtures.h"
#include "CmsRecords.h"
#include "support/SpecialFiles.h"
#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/MonthlyReportFiles.h"
#include "config/SessionState.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace norva;

namespace {

constexpr const char *kOrg = "9912345678";

// The test centre's answer to a request of `records` data records, of which the last `refused` fail.
QByteArray answered(const QString &answerName, const QDate &date, int records, int refused)
{
    const QString request = (answerName.startsWith(QStringLiteral("EB22")) ? QStringLiteral("EB21") : QStringLiteral("EB13"))
                            + answerName.right(4);
    qint64 count = 0, amount = 0;
    return kftccentre::answerFile(kftccentre::buildFile(request, date, QString::fromLatin1(kOrg), records), answerName,
                                  refused, &count, &amount);
}

// Puts digits into the trailer (the last record) at a 1-based byte position.
QByteArray withTrailerField(QByteArray file, int recordLength, int position, const QByteArray &digits)
{
    file.replace(file.size() - recordLength + position - 1, digits.size(), digits);
    return file;
}

// An EB22 answer whose trailer tells of partial debits: their count and amount.
QByteArray withPartialDebits(QByteArray eb22, const QByteArray &count, const QByteArray &amount)
{
    return withTrailerField(withTrailerField(std::move(eb22), 150, 57, count), 150, 65, amount);
}

struct Month {
    QTemporaryDir dir;
    SessionState session;
    CmsFolders folders{dir.path() + u'/', session};

    Month()
    {
        session.LoginId = QStringLiteral("demo");
        session.BackupFolder = dir.path() + QStringLiteral("/fileback");
    }
    void working(const QString &name, const QByteArray &bytes)
    {
        test::writeFile(folders.WorkingFolder(*cmsFileType(name.mid(2, 2))) + u'/' + name, bytes);
    }
    void backup(const QString &name, int year, const QByteArray &bytes)
    {
        test::writeFile(folders.backupFolder(*cmsFileType(name.mid(2, 2))) + u'/' + QString::number(year) + u'/' + name, bytes);
    }
};

}  // namespace

class TstMonthlyResults : public QObject {
    Q_OBJECT
private slots:
    void debitDaysFromWorkingAndBackup();
    void partialDebitsAndRegistrationKinds();
    void monthTotalsAddPartialDebits();
    void unreadableFileIsNamed();
    void onlyRegularFilesCount();
    void csvFile();
    void svgFile();
    void trailerThatDisagreesIsMarked();
};

void TstMonthlyResults::debitDaysFromWorkingAndBackup()
{
    Month m;
    m.working(QStringLiteral("EB221203"), answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 5, 2));
    m.backup(QStringLiteral("EB221210"), 2026, answered(QStringLiteral("EB221210"), QDate(2026, 12, 10), 4, 0));
    // The same day archived as well: counted once, from the working folder.
    m.backup(QStringLiteral("EB221203"), 2026, answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 5, 0));
    // Not of December 2026: another month, and a working file whose header says 2025.
    m.working(QStringLiteral("EB221105"), answered(QStringLiteral("EB221105"), QDate(2026, 11, 5), 2, 0));
    m.working(QStringLiteral("EB221215"), answered(QStringLiteral("EB221215"), QDate(2025, 12, 15), 2, 0));
    m.backup(QStringLiteral("EB221201"), 2025, answered(QStringLiteral("EB221201"), QDate(2025, 12, 1), 2, 0));

    const MonthlyResults results = CollectMonthlyResults(m.folders, 2026, 12);
    QVERIFY(results.skipped.isEmpty());
    QCOMPARE(results.debits.size(), 2);
    const DebitResultDay &first = results.debits[0];
    QCOMPARE(first.date, QDate(2026, 12, 3));
    QCOMPARE(first.fileName, QStringLiteral("EB221203"));
    // Five requested at 10,000 won times the serial number; the last two refused.
    QCOMPARE((QList<qint64>{first.requestedCount, first.fullCount, first.fullAmount, first.partCount, first.partAmount,
                            first.notDebitedCount().value_or(-1)}),
             (QList<qint64>{5, 3, 60000, 0, 0, 2}));
    const DebitResultDay &second = results.debits[1];
    QCOMPARE(second.date, QDate(2026, 12, 10));
    QCOMPARE((QList<qint64>{second.requestedCount, second.fullCount, second.fullAmount, second.notDebitedCount().value_or(-1)}),
             (QList<qint64>{4, 4, 100000, 0}));
    QVERIFY(results.registrations.isEmpty());
}

// The centre answers every request in full; partial debits and the other registration kinds are put into
// the trailer at their byte positions.
void TstMonthlyResults::partialDebitsAndRegistrationKinds()
{
    Month m;
    m.working(QStringLiteral("EB221217"), withPartialDebits(answered(QStringLiteral("EB221217"), QDate(2026, 12, 17), 3, 1),
                                                            "00000001", "0000000005000"));
    QByteArray eb14 = answered(QStringLiteral("EB141208"), QDate(2026, 12, 8), 7, 0);
    eb14 = withTrailerField(eb14, 120, 36, "00000003");
    eb14 = withTrailerField(eb14, 120, 44, "00000002");
    eb14 = withTrailerField(eb14, 120, 52, "00000001");
    eb14 = withTrailerField(eb14, 120, 60, "00000001");
    m.backup(QStringLiteral("EB141208"), 2026, eb14);

    const MonthlyResults results = CollectMonthlyResults(m.folders, 2026, 12);
    QCOMPARE(results.debits.size(), 1);
    const DebitResultDay &d = results.debits[0];
    QCOMPARE((QList<qint64>{d.requestedCount, d.fullCount, d.fullAmount, d.partCount, d.partAmount, d.notDebitedCount().value_or(-1)}),
             (QList<qint64>{3, 2, 30000, 1, 5000, 0}));
    QCOMPARE(results.registrations.size(), 1);
    const RegistrationResultDay &r = results.registrations[0];
    QCOMPARE(r.date, QDate(2026, 12, 8));
    QCOMPARE((QList<qint64>{r.totalCount, r.newCount, r.changeCount, r.cancelCount, r.orgCancelCount}),
             (QList<qint64>{7, 3, 2, 1, 1}));
}

// The month's line adds every day's full and partial debits; what is not debited is what neither took.
void TstMonthlyResults::monthTotalsAddPartialDebits()
{
    Month m;
    m.working(QStringLiteral("EB221203"), withPartialDebits(answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 5, 2),
                                                            "00000001", "0000000007000"));
    m.backup(QStringLiteral("EB221217"), 2026,
             withPartialDebits(answered(QStringLiteral("EB221217"), QDate(2026, 12, 17), 3, 1), "00000001", "0000000005000"));

    QStringList month;
    for (const MonthlyFigure &figure : monthlyFigures(CollectMonthlyResults(m.folders, 2026, 12))) {
        if (figure.day == u"합계")
            month << figure.type + u',' + figure.measure + u',' + QString::number(figure.count.value_or(-1)) + u',' +
                         (figure.amount ? QString::number(*figure.amount) : QString());
    }
    QCOMPARE(month, (QStringList{QStringLiteral("EB22,출금요청,8,"), QStringLiteral("EB22,전액출금,5,90000"),
                                 QStringLiteral("EB22,부분출금,2,12000"), QStringLiteral("EB22,미출금,1,")}));
}

void TstMonthlyResults::unreadableFileIsNamed()
{
    Month m;
    m.working(QStringLiteral("EB221203"), withTrailerField(answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 2, 0),
                                                           150, 28, "ABCDEFGH"));
    m.working(QStringLiteral("EB221204"), answered(QStringLiteral("EB221204"), QDate(2026, 12, 4), 2, 0));
    const MonthlyResults results = CollectMonthlyResults(m.folders, 2026, 12);
    QCOMPARE(results.debits.size(), 1);
    QCOMPARE(results.debits[0].fileName, QStringLiteral("EB221204"));
    QCOMPARE(results.skipped, QStringList{QDir::toNativeSeparators(m.dir.path() + QStringLiteral("/fenwacms/demo/EB22/EB221203"))
                                          + QStringLiteral(": 트레일러 합계를 읽을 수 없습니다")});
}

// A folder may hold anything under a result file's name: a link to a result file counts as the file; a FIFO, a
// link to nothing and a folder are passed over, and nothing waits on the FIFO.
void TstMonthlyResults::onlyRegularFilesCount()
{
    Month m;
    m.working(QStringLiteral("EB221203"), answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 2, 0));
    const QString elsewhere = m.dir.filePath(QStringLiteral("kept/EB221204"));
    test::writeFile(elsewhere, answered(QStringLiteral("EB221204"), QDate(2026, 12, 4), 3, 1));
    const QString folder = m.folders.WorkingFolder(CmsFileType::EB22) + u'/';
    QVERIFY(QFile::link(elsewhere, folder + QStringLiteral("EB221204")));
    if (!test::makeFifo(folder + QStringLiteral("EB221205")))
        QSKIP("no FIFOs in folders here");
    QVERIFY(QFile::link(m.dir.filePath(QStringLiteral("gone")), folder + QStringLiteral("EB221206")));
    QVERIFY(QDir().mkdir(folder + QStringLiteral("EB221207")));

    const MonthlyResults results = CollectMonthlyResults(m.folders, 2026, 12);
    QCOMPARE(results.skipped, QStringList());
    QCOMPARE(results.debits.size(), 2);
    QCOMPARE(results.debits[0].fileName, QStringLiteral("EB221203"));
    QCOMPARE(results.debits[1].fileName, QStringLiteral("EB221204"));
    QCOMPARE((QList<qint64>{results.debits[1].requestedCount, results.debits[1].fullCount}), (QList<qint64>{3, 2}));
}

void TstMonthlyResults::csvFile()
{
    Month m;
    m.working(QStringLiteral("EB221203"), answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 5, 2));
    m.working(QStringLiteral("EB141202"), answered(QStringLiteral("EB141202"), QDate(2026, 12, 2), 2, 0));
    const MonthlyResults results = CollectMonthlyResults(m.folders, 2026, 12);
    QCOMPARE(monthlyReportBaseName(results), QStringLiteral("cms-202612"));
    const QByteArray expected = "\xEF\xBB\xBF" + QStringLiteral(
        "종류,일자,파일,항목,건수,금액,비고\r\n"
        "EB22,2026-12-03,EB221203,출금요청,5,,\r\n"
        "EB22,2026-12-03,EB221203,전액출금,3,60000,\r\n"
        "EB22,2026-12-03,EB221203,부분출금,0,0,\r\n"
        "EB22,2026-12-03,EB221203,미출금,2,,\r\n"
        "EB22,합계,,출금요청,5,,\r\n"
        "EB22,합계,,전액출금,3,60000,\r\n"
        "EB22,합계,,부분출금,0,0,\r\n"
        "EB22,합계,,미출금,2,,\r\n"
        "EB14,2026-12-02,EB141202,전체,2,,\r\n"
        "EB14,2026-12-02,EB141202,신규,2,,\r\n"
        "EB14,2026-12-02,EB141202,변경,0,,\r\n"
        "EB14,2026-12-02,EB141202,해지,0,,\r\n"
        "EB14,2026-12-02,EB141202,임의해지,0,,\r\n"
        "EB14,합계,,전체,2,,\r\n"
        "EB14,합계,,신규,2,,\r\n"
        "EB14,합계,,변경,0,,\r\n"
        "EB14,합계,,해지,0,,\r\n"
        "EB14,합계,,임의해지,0,,\r\n").toUtf8();
    QCOMPARE(monthlyCsv(results), expected);
}

// The image is well-formed XML with one bar per day and series, each titled with its figure.
void TstMonthlyResults::svgFile()
{
    Month m;
    m.working(QStringLiteral("EB221203"), answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 5, 2));
    m.working(QStringLiteral("EB221210"), answered(QStringLiteral("EB221210"), QDate(2026, 12, 10), 4, 0));
    QXmlStreamReader svg(monthlyChartsSvg(CollectMonthlyResults(m.folders, 2026, 12)));
    QStringList bars;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"title")
            bars << svg.readElementText();
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(bars.size(), 2 * 4 + 2 * 2);  // two days: four count bars and two amount bars each; no EB14 bars
    QVERIFY(bars.contains(QStringLiteral("12-03 전액출금: 3")));
    QVERIFY(bars.contains(QStringLiteral("12-03 미출금: 2")));
    QVERIFY(bars.contains(QStringLiteral("12-10 전액출금: 100000")));
}

// One request and three debits: the trailer's own figures stand, nothing is derived from them (no negative
// 미출금), and the file and its month are marked in the table, the CSV and the image.
void TstMonthlyResults::trailerThatDisagreesIsMarked()
{
    Month m;
    m.working(QStringLiteral("EB221204"),
              withTrailerField(answered(QStringLiteral("EB221204"), QDate(2026, 12, 4), 3, 0), 150, 28, "00000001"));
    const MonthlyResults results = CollectMonthlyResults(m.folders, 2026, 12);
    QCOMPARE(results.debits.size(), 1);
    QVERIFY(!results.debits[0].notDebitedCount());
    QCOMPARE(monthlyCsv(results), "\xEF\xBB\xBF" + QStringLiteral(
        "종류,일자,파일,항목,건수,금액,비고\r\n"
        "EB22,2026-12-04,EB221204,출금요청,1,,트레일러 불일치\r\n"
        "EB22,2026-12-04,EB221204,전액출금,3,60000,트레일러 불일치\r\n"
        "EB22,2026-12-04,EB221204,부분출금,0,0,트레일러 불일치\r\n"
        "EB22,2026-12-04,EB221204,미출금,,,트레일러 불일치\r\n"
        "EB22,합계,,출금요청,1,,트레일러 불일치\r\n"
        "EB22,합계,,전액출금,3,60000,트레일러 불일치\r\n"
        "EB22,합계,,부분출금,0,0,트레일러 불일치\r\n"
        "EB22,합계,,미출금,,,트레일러 불일치\r\n").toUtf8());
    const QList<ListRow> rows = monthlyFigureRows(results);
    QCOMPARE(rows.value(3).texts, (QStringList{QStringLiteral("EB22"), QStringLiteral("2026-12-04"), QStringLiteral("EB221204"),
                                               QStringLiteral("미출금"), QString(), QString(), QStringLiteral("트레일러 불일치")}));

    QXmlStreamReader svg(monthlyChartsSvg(results));
    QStringList bars, notes;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (svg.name() == u"rect" && svg.attributes().hasAttribute(QStringLiteral("height")))
            QVERIFY2(svg.attributes().value(QStringLiteral("height")).toDouble() >= 0, qPrintable(svg.attributes().value(QStringLiteral("height")).toString()));
        if (svg.name() == u"title")
            bars << svg.readElementText();
        else if (svg.name() == u"text" && svg.attributes().value(QStringLiteral("class")) == u"note")
            notes << svg.readElementText();
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(bars, (QStringList{QStringLiteral("12-04 출금요청: 1"), QStringLiteral("12-04 전액출금: 3"),
                                QStringLiteral("12-04 부분출금: 0"), QStringLiteral("12-04 전액출금: 60000"),
                                QStringLiteral("12-04 부분출금: 0")}));
    QCOMPARE(notes, (QStringList{QStringLiteral("트레일러 불일치"), QStringLiteral("트레일러 불일치")}));
}

QTEST_GUILESS_MAIN(TstMonthlyResults)
#include "tst_monthlyresults.moc"
