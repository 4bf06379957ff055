/*
 * Shows one month's CMS results as three bar charts and a table on tabs, with a red note naming
 * any files that could not be read. The constructor builds a month picker, a refresh button, a tab
 * widget holding three BarChartView pages and a QTreeWidget page, and two labels. It then runs a
 * refresh once, so the window opens already filled. Each refresh collects the chosen month's
 * results and turns each chart's data into a plan with day labels, notes and whole-number value
 * ticks. It then refills the table and shows or hides the empty and skipped labels.
 */
#include "cmsfiles/frmMonthlyResults.h"

#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/DisplayFormat.h"
#include "cmsfiles/MonthlyResults.h"
#include "widgets/BarChartView.h"
#include "widgets/ProgramIcon.h"
#include "widgets/ReportListView.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norva {
namespace {

// Whole-number ticks: a step of 1, 2 or 5 times a power of ten, at most six steps up to the largest value (an
// empty chart still gets one step).
struct WholeNumberScale {
    // The tick interval; top is the highest tick, a multiple of step at or above the largest
    // value.
    qint64 step = 1;
    qint64 top = 1;
};

// The steps are tried in the order 1, 2, 5, 10, 20, 50, … For example, largest 137.2 gives most
// 138. Step 20 covers only 120 in six steps, so step 50 is chosen, and top is (138+49)/50*50 =
// 150.
WholeNumberScale wholeNumberScale(double largest)
{
    // Rounding up keeps a fractional largest value under top. Zero or a negative value gives 1, so
    // an empty chart gets the single step from 0 to 1.
    const qint64 most = std::max<qint64>(1, static_cast<qint64>(std::ceil(largest)));
    for (qint64 power = 1;; power *= 10) {
        for (const qint64 multiple : {1, 2, 5}) {
            const qint64 step = multiple * power;
            if (most <= step * 6)
                return {step, (most + step - 1) / step * step};
        }
    }
}

// The value axis: labels at whole numbers, grouped as amounts are everywhere else ("#,0").
QList<BarChartPlan::Tick> valueTicks(double largest)
{
    const WholeNumberScale scale = wholeNumberScale(largest);
    QList<BarChartPlan::Tick> ticks;
    // Produces top/step + 1 ticks, both ends included: at most seven, for example 0, 50, 100, 150.
    for (qint64 value = 0; value <= scale.top; value += scale.step)
        ticks.append({formatGroupedNumber(false, static_cast<quint64>(value)), static_cast<double>(value)});
    return ticks;
}

// The day alone under each group of bars (the month is chosen above the chart): 31 of them fit a small screen.
QStringList dayLabels(const QStringList &categories)
{
    QStringList days;
    for (const QString &category : categories)
        days << QString::number(category.section(u'-', -1).toInt());
    return days;
}

BarChartPlan planOf(const BarChart &data)
{
    BarChartPlan plan;
    plan.title = data.title;
    double largest = 0;
    for (const BarSeries &bars : data.series) {
        BarChartPlan::Bars shown{bars.name, {}};
        for (const double value : bars.values) {
            shown.values.append(std::isnan(value) ? 0.0 : value);  // not known: no bar
            // Largest is taken over the shown values, so unknown values never raise the scale, and
            // values that are all negative leave it at 0.
            largest = std::max(largest, shown.values.last());
        }
        plan.bars.append(shown);
    }
    plan.categories = dayLabels(data.categories);
    for (qsizetype i = 0; i < plan.categories.size(); ++i) {
        // notes.value(i) gives an empty string past the end of the notes, so a day with no note
        // keeps its bare label and others read like "7 (note)".
        if (const QString note = data.notes.value(i); !note.isEmpty())
            plan.categories[i] += QStringLiteral(" (") + note + u')';
    }
    if (!data.categories.isEmpty())  // with no days Qt Charts draws the title in the view's corner
        plan.categoryTitle = QStringLiteral("일");
    plan.valueTicks = valueTicks(largest);
    return plan;
}

}  // namespace

frmMonthlyResults::frmMonthlyResults(const SessionState &session, QString driveRoot, const QDate &today, QWidget *parent)
    : QWidget(parent), m_session(session), m_driveRoot(std::move(driveRoot))
{
    setObjectName(QStringLiteral("frmMonthlyResults"));
    setWindowTitle(caption());
    setWindowIcon(programIcon());
    // The picker starts at the first day of today's month. Only its year and month are read later.
    DT_Month = new QDateEdit(QDate(today.year(), today.month(), 1));
    DT_Month->setObjectName(QStringLiteral("DT_Month"));
    DT_Month->setDisplayFormat(QStringLiteral("yyyy년 MM월"));
    Cmd_Refresh = new QPushButton(QStringLiteral("조회"));
    Cmd_Refresh->setObjectName(QStringLiteral("Cmd_Refresh"));
    Cmd_Refresh->setAutoDefault(false);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("조회 월")));
    top->addWidget(DT_Month);
    top->addWidget(Cmd_Refresh);
    top->addStretch();

    Tab_Charts = new QTabWidget;
    Tab_Charts->setObjectName(QStringLiteral("Tab_Charts"));
    for (const QString &tab : {QStringLiteral("출금 건수"), QStringLiteral("출금 금액"), QStringLiteral("등록 결과")}) {
        auto *view = new BarChartView;
        Chart_Views.append(view);
        Tab_Charts->addTab(view, tab);
    }
    LV_Figures = new QTreeWidget;
    LV_Figures->setObjectName(QStringLiteral("LV_Figures"));
    ReportListView::setColumns(*LV_Figures, monthlyFigureColumns());
    Tab_Charts->addTab(LV_Figures, QStringLiteral("표"));
    LBL_Empty = new QLabel;
    LBL_Empty->setObjectName(QStringLiteral("LBL_Empty"));
    LBL_Empty->setAlignment(Qt::AlignCenter);
    LBL_Empty->setStyleSheet(QStringLiteral("font-size: 11pt; color: #1f4e8c; padding: 6px;"));
    LBL_Skipped = new QLabel;
    LBL_Skipped->setObjectName(QStringLiteral("LBL_Skipped"));
    LBL_Skipped->setWordWrap(true);
    LBL_Skipped->setStyleSheet(QStringLiteral("color: #c00000"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LBL_Empty);
    layout->addWidget(Tab_Charts, 1);
    layout->addWidget(LBL_Skipped);
    connect(Cmd_Refresh, &QPushButton::clicked, this, &frmMonthlyResults::Cmd_Refresh_Click);
    Cmd_Refresh_Click();
}

void frmMonthlyResults::Cmd_Refresh_Click()
{
    const QDate month = DT_Month->date();
    // The folders are built fresh from the stored drive root and session on every refresh.
    const MonthlyResults results = CollectMonthlyResults(CmsFolders(m_driveRoot, m_session), month.year(), month.month());
    const QList<BarChart> charts = monthlyCharts(results);
    // Only as many charts as there are both views and charts are drawn. A view without a matching
    // chart keeps its previous plan.
    for (qsizetype i = 0; i < Chart_Views.size() && i < charts.size(); ++i)
        Chart_Views[i]->setChart(planOf(charts[i]));
    ReportListView::setRows(*LV_Figures, monthlyFigureRows(results));
    LBL_Skipped->setText(results.skipped.isEmpty() ? QString()
                                                   : QStringLiteral("읽지 못한 파일 (그래프와 표에서 빠짐):\n")
                                                         + results.skipped.join(u'\n'));
    LBL_Skipped->setVisible(!results.skipped.isEmpty());
    // The month counts as empty only when it has neither debit nor registration results. Files
    // that were skipped do not make it non-empty.
    const bool empty = results.debits.isEmpty() && results.registrations.isEmpty();
    LBL_Empty->setText(empty ? month.toString(QStringLiteral("yyyy년 M월")) + QStringLiteral("의 결과 파일(EB22 출금결과, EB14 "
                                                                                          "등록결과)이 없습니다.")
                             : QString());
    LBL_Empty->setVisible(empty);
}

}  // namespace norva
