// The month-at-a-glance window: the figures of the test centre's result files as its charts and table show them.
#include "CmsFixtures.h"
#include "CmsRecords.h"
#include "cmsfiles/frmMonthlyResults.h"
#include "config/SessionState.h"
#include "widgets/BarChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace norva;

namespace {

// Builds the centre's answer to a request file: an answer name starting with EB22 gets an EB21
// request, any other an EB13 one, with the same last four characters; for example, "EB221203"
// answers "EB211203". `refused` of the `records` data records fail.
QByteArray answered(const QString &answerName, const QDate &date, int records, int refused)
{
    // The count and amount that answerFile reports through these pointers are not used here.
    qint64 count = 0, amount = 0;
    const QString request = (answerName.startsWith(QStringLiteral("EB22")) ? QStringLiteral("EB21") : QStringLiteral("EB13"))
                            + answerName.right(4);
    return kftccentre::answerFile(kftccentre::buildFile(request, date, QStringLiteral("9912345678"), records), answerName,
                                  refused, &count, &amount);
}

// The chart a view shows (the chart module's view is a QChartView).
QChart *chartIn(const BarChartView &view)
{
    // The cast yields null when the view holds no QChartView; the test checks this for every view
    // before reading any chart.
    return qobject_cast<QChartView *>(view.chartView())->chart();
}

// The bars of one chart, series by series: its name and values.
QStringList barsOf(const BarChartView &view)
{
    QStringList bars;
    // Only the first series is read. Each bar set becomes "label:v1,v2" with the values rounded to
    // whole numbers, so a set with no values gives just "label:".
    const auto *series = qobject_cast<QBarSeries *>(chartIn(view)->series().value(0));
    for (const QBarSet *set : series->barSets()) {
        QStringList values;
        for (int i = 0; i < set->count(); ++i)
            values << QString::number(set->at(i), 'f', 0);
        bars << set->label() + u':' + values.join(u',');
    }
    return bars;
}

// The labels along one axis of a chart: the days below, the values beside.
QStringList axisLabels(const BarChartView &view, Qt::Orientation orientation)
{
    // Only the first axis of the orientation counts: a bar category axis gives its categories, a
    // QCategoryAxis its labels, and any other axis or none gives an empty list.
    const QList<QAbstractAxis *> axes = chartIn(view)->axes(orientation);
    if (auto *days = qobject_cast<QBarCategoryAxis *>(axes.value(0)))
        return days->categories();
    if (auto *values = qobject_cast<QCategoryAxis *>(axes.value(0)))
        return values->categoriesLabels();
    return {};
}

}  // namespace

class TstFrmMonthlyResults : public QObject {
    Q_OBJECT
private slots:
    void showsTheMonthOfToday();
};

// Four files: a working EB22 for 3 December (5 records, 2 refused), a backup EB22 for 10 December
// (4, none refused), a working EB14 for 2 December and a five-byte EB22 that cannot be read.
void TstFrmMonthlyResults::showsTheMonthOfToday()
{
    QTemporaryDir dir;
    SessionState session;
    session.LoginId = QStringLiteral("demo");
    // The archived copy goes under fileback/demo/EB22/2026, that is, backup folder, login, file
    // type, year.
    session.BackupFolder = dir.path() + QStringLiteral("/fileback");
    const QString drive = dir.path() + u'/';
    test::writeFile(drive + QStringLiteral("fenwacms/demo/EB22/EB221203"), answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 5, 2));
    test::writeFile(session.BackupFolder + QStringLiteral("/demo/EB22/2026/EB221210"),
                    answered(QStringLiteral("EB221210"), QDate(2026, 12, 10), 4, 0));
    test::writeFile(drive + QStringLiteral("fenwacms/demo/EB14/EB141202"), answered(QStringLiteral("EB141202"), QDate(2026, 12, 2), 2, 0));
    test::writeFile(drive + QStringLiteral("fenwacms/demo/EB22/EB221211"), "short");

    // Today is 13 December 2026, so the month field opens on the first of that month.
    frmMonthlyResults window(session, drive, QDate(2026, 12, 13));
    QCOMPARE(window.DT_Month->date(), QDate(2026, 12, 1));
    for (const BarChartView *view : window.Chart_Views)
        QVERIFY2(qobject_cast<QChartView *>(view->chartView()), "the chart module was not loaded");
    // Counts chart, one value per day: on 3 December 5 requested, 5 − 2 = 3 fully debited, 2 not;
    // on 10 December all 4 debited.
    QCOMPARE(barsOf(*window.Chart_Views[0]), (QStringList{QStringLiteral("출금요청:5,4"), QStringLiteral("전액출금:3,4"),
                                                          QStringLiteral("부분출금:0,0"), QStringLiteral("미출금:2,0")}));
    // At 10,000 won times the serial number, 3 December takes 10,000 × (1+2+3) = 60,000 and 10
    // December 10,000 × (1+2+3+4) = 100,000.
    QCOMPARE(barsOf(*window.Chart_Views[1]), (QStringList{QStringLiteral("전액출금:60000,100000"), QStringLiteral("부분출금:0,0")}));
    // The registrations chart has the EB14 day only: both records new.
    QCOMPARE(barsOf(*window.Chart_Views[2]), (QStringList{QStringLiteral("신규:2"), QStringLiteral("변경:0"),
                                                          QStringLiteral("해지:0"), QStringLiteral("임의해지:0")}));
    // Row 0 is the day's request line and row 1 its full-debit line. Columns 1, 3, 4 and 5 hold
    // the date, the measure, the count and the amount, with the amount digit-grouped.
    const QTreeWidgetItem *full = window.LV_Figures->topLevelItem(1);
    QCOMPARE((QStringList{full->text(1), full->text(3), full->text(4), full->text(5)}),
             (QStringList{QStringLiteral("2026-12-03"), QStringLiteral("전액출금"), QStringLiteral("3"), QStringLiteral("60,000")}));
    // The unreadable file is named in the skipped label instead of failing the whole month.
    QVERIFY(window.LBL_Skipped->text().contains(QStringLiteral("EB221211")));
    // Read at a glance: the day alone below, whole numbers grouped as amounts are, each once.
    QCOMPARE(axisLabels(*window.Chart_Views[0], Qt::Horizontal), (QStringList{QStringLiteral("3"), QStringLiteral("10")}));
    // Count axes step by one from 0 up to the largest bar: 5 here, 2 for registrations.
    QCOMPARE(axisLabels(*window.Chart_Views[0], Qt::Vertical),
             (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("5")}));
    // The amount axis tops out at the largest bar, 100,000, in steps of 20,000, with grouped
    // labels.
    QCOMPARE(axisLabels(*window.Chart_Views[1], Qt::Vertical),
             (QStringList{QStringLiteral("0"), QStringLiteral("20,000"), QStringLiteral("40,000"), QStringLiteral("60,000"),
                          QStringLiteral("80,000"), QStringLiteral("100,000")}));
    QCOMPARE(axisLabels(*window.Chart_Views[2], Qt::Vertical),
             (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // The empty-month note stays hidden while the month has results.
    QVERIFY(window.LBL_Empty->isHidden());
    QCOMPARE(chartIn(*window.Chart_Views[0])->axes(Qt::Horizontal).value(0)->titleText(), QStringLiteral("일"));
    QVERIFY(!window.windowIcon().isNull());

    // Another month: nothing there.
    window.DT_Month->setDate(QDate(2026, 11, 1));
    // The new month is only read when Refresh is clicked; setting the date alone does not reload.
    QTest::mouseClick(window.Cmd_Refresh, Qt::LeftButton);
    QCOMPARE(window.LV_Figures->topLevelItemCount(), 0);
    // With no days, the sets keep their labels but hold no values.
    QCOMPARE(barsOf(*window.Chart_Views[0]).first(), QStringLiteral("출금요청:"));
    QVERIFY(window.LBL_Skipped->text().isEmpty());
    QCOMPARE(window.LBL_Empty->text(), QStringLiteral("2026년 11월의 결과 파일(EB22 출금결과, EB14 등록결과)이 없습니다."));
    QVERIFY(!window.LBL_Empty->isHidden());
    // An empty month still gets an axis from 0 to 1 rather than none.
    QCOMPARE(axisLabels(*window.Chart_Views[0], Qt::Vertical), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    // The day axis title is dropped when there are no days to show.
    QCOMPARE(chartIn(*window.Chart_Views[0])->axes(Qt::Horizontal).value(0)->titleText(), QString());
}

QTEST_MAIN(TstFrmMonthlyResults)
#include "tst_frmmonthlyresults.moc"
