#include "cmsfiles/frmMonthlyResults.h"

#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/MonthlyResults.h"
#include "widgets/ReportListView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace norva {
namespace {

QChart *chartOf(const BarChart &data)
{
    auto *chart = new QChart;
    chart->setTitle(data.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *series = new QBarSeries;
    double largest = 0;
    for (const BarSeries &bars : data.series) {
        auto *set = new QBarSet(bars.name);
        for (const double value : bars.values) {
            set->append(value);
            largest = std::max(largest, value);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto *days = new QBarCategoryAxis;
    days->append(data.categories);
    chart->addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);
    auto *values = new QValueAxis;
    values->setRange(0, largest > 0 ? largest : 1);
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

}  // namespace

frmMonthlyResults::frmMonthlyResults(const SessionState &session, QString driveRoot, const QDate &today, QWidget *parent)
    : QWidget(parent), m_session(session), m_driveRoot(std::move(driveRoot))
{
    setObjectName(QStringLiteral("frmMonthlyResults"));
    setWindowTitle(caption());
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
        auto *view = new QChartView;
        view->setRenderHint(QPainter::Antialiasing);
        Chart_Views.append(view);
        Tab_Charts->addTab(view, tab);
    }
    LV_Figures = new QTreeWidget;
    LV_Figures->setObjectName(QStringLiteral("LV_Figures"));
    ReportListView::setColumns(*LV_Figures, monthlyFigureColumns());
    Tab_Charts->addTab(LV_Figures, QStringLiteral("표"));
    LBL_Skipped = new QLabel;
    LBL_Skipped->setObjectName(QStringLiteral("LBL_Skipped"));
    LBL_Skipped->setWordWrap(true);
    LBL_Skipped->setStyleSheet(QStringLiteral("color: #c00000"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Tab_Charts, 1);
    layout->addWidget(LBL_Skipped);
    connect(Cmd_Refresh, &QPushButton::clicked, this, &frmMonthlyResults::Cmd_Refresh_Click);
    Cmd_Refresh_Click();
}

void frmMonthlyResults::Cmd_Refresh_Click()
{
    const QDate month = DT_Month->date();
    const MonthlyResults results = CollectMonthlyResults(CmsFolders(m_driveRoot, m_session), month.year(), month.month());
    const QList<BarChart> charts = monthlyCharts(results);
    for (qsizetype i = 0; i < Chart_Views.size() && i < charts.size(); ++i) {
        QChart *old = Chart_Views[i]->chart();
        Chart_Views[i]->setChart(chartOf(charts[i]));
        delete old;
    }
    ReportListView::setRows(*LV_Figures, monthlyFigureRows(results));
    LBL_Skipped->setText(results.skipped.isEmpty() ? QString()
                                                   : QStringLiteral("읽지 못한 파일 (그래프와 표에서 빠짐):\n")
                                                         + results.skipped.join(u'\n'));
    LBL_Skipped->setVisible(!results.skipped.isEmpty());
}

}  // namespace norva
