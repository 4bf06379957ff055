// The month-at-a-glance window: the figures of the test centre's result files as its charts and table show them.
#include "CmsFixtures.h"
#include "CmsRecords.h"
#include "cmsfiles/frmMonthlyResults.h"
#include "config/SessionState.h"

#include <QBarSeries>
#include <QBarSet>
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

QByteArray answered(const QString &answerName, const QDate &date, int records, int refused)
{
    qint64 count = 0, amount = 0;
    const QString request = (answerName.startsWith(QStringLiteral("EB22")) ? QStringLiteral("EB21") : QStringLiteral("EB13"))
                            + answerName.right(4);
    return kftccentre::answerFile(kftccentre::buildFile(request, date, QStringLiteral("9912345678"), records), answerName,
                                  refused, &count, &amount);
}

// The bars of one chart, series by series: its name and values.
QStringList barsOf(const QChartView &view)
{
    QStringList bars;
    const auto *series = qobject_cast<QBarSeries *>(view.chart()->series().value(0));
    for (const QBarSet *set : series->barSets()) {
        QStringList values;
        for (int i = 0; i < set->count(); ++i)
            values << QString::number(set->at(i), 'f', 0);
        bars << set->label() + u':' + values.join(u',');
    }
    return bars;
}

}  // namespace

class TstFrmMonthlyResults : public QObject {
    Q_OBJECT
private slots:
    void showsTheMonthOfToday();
};

void TstFrmMonthlyResults::showsTheMonthOfToday()
{
    QTemporaryDir dir;
    SessionState session;
    session.LoginId = QStringLiteral("demo");
    session.BackupFolder = dir.path() + QStringLiteral("/fileback");
    const QString drive = dir.path() + u'/';
    test::writeFile(drive + QStringLiteral("fenwacms/demo/EB22/EB221203"), answered(QStringLiteral("EB221203"), QDate(2026, 12, 3), 5, 2));
    test::writeFile(session.BackupFolder + QStringLiteral("/demo/EB22/2026/EB221210"),
                    answered(QStringLiteral("EB221210"), QDate(2026, 12, 10), 4, 0));
    test::writeFile(drive + QStringLiteral("fenwacms/demo/EB14/EB141202"), answered(QStringLiteral("EB141202"), QDate(2026, 12, 2), 2, 0));
    test::writeFile(drive + QStringLiteral("fenwacms/demo/EB22/EB221211"), "short");

    frmMonthlyResults window(session, drive, QDate(2026, 12, 13));
    QCOMPARE(window.DT_Month->date(), QDate(2026, 12, 1));
    QCOMPARE(barsOf(*window.Chart_Views[0]), (QStringList{QStringLiteral("출금요청:5,4"), QStringLiteral("전액출금:3,4"),
                                                          QStringLiteral("부분출금:0,0"), QStringLiteral("미출금:2,0")}));
    QCOMPARE(barsOf(*window.Chart_Views[1]), (QStringList{QStringLiteral("전액출금:60000,100000"), QStringLiteral("부분출금:0,0")}));
    QCOMPARE(barsOf(*window.Chart_Views[2]), (QStringList{QStringLiteral("신규:2"), QStringLiteral("변경:0"),
                                                          QStringLiteral("해지:0"), QStringLiteral("임의해지:0")}));
    const QTreeWidgetItem *full = window.LV_Figures->topLevelItem(1);
    QCOMPARE((QStringList{full->text(1), full->text(3), full->text(4), full->text(5)}),
             (QStringList{QStringLiteral("2026-12-03"), QStringLiteral("전액출금"), QStringLiteral("3"), QStringLiteral("60,000")}));
    QVERIFY(window.LBL_Skipped->text().contains(QStringLiteral("EB221211")));

    // Another month: nothing there.
    window.DT_Month->setDate(QDate(2026, 11, 1));
    QTest::mouseClick(window.Cmd_Refresh, Qt::LeftButton);
    QCOMPARE(window.LV_Figures->topLevelItemCount(), 0);
    QCOMPARE(barsOf(*window.Chart_Views[0]).first(), QStringLiteral("출금요청:"));
    QVERIFY(window.LBL_Skipped->text().isEmpty());
}

QTEST_MAIN(TstFrmMonthlyResults)
#include "tst_frmmonthlyresults.moc"
