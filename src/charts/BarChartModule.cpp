/*
 * Builds Qt Charts bar charts from a BarChartPlan, behind two C-linkage entry points. One creates
 * an antialiased chart view; the other replaces that view's chart with a new one made from the
 * plan. Each bar set becomes one named series of values over the plan's categories. The value axis
 * carries only the plan's own labelled ticks.
 */
#include "widgets/BarChartModule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>

namespace {

// Plan values go in as given, in plan order, and no animation plays.
QChart *chartOf(const norva::BarChartPlan &plan)
{
    auto *chart = new QChart;
    chart->setTitle(plan.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *series = new QBarSeries;
    for (const norva::BarChartPlan::Bars &bars : plan.bars) {
        auto *set = new QBarSet(bars.name);
        for (const double value : bars.values)
            set->append(value);
        series->append(set);
    }
    chart->addSeries(series);

    auto *categories = new QBarCategoryAxis;
    categories->append(plan.categories);
    categories->setTitleText(plan.categoryTitle);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);

    auto *values = new QCategoryAxis;
    values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    values->setStartValue(0);
    for (const norva::BarChartPlan::Tick &tick : plan.valueTicks)
        values->append(tick.label, tick.value);
    // The value axis runs from 0 to the last tick's value; a plan with ticks at 50 and 100 gives 0
    // to 100, and one with no ticks gives 0 to 1.
    values->setRange(0, plan.valueTicks.isEmpty() ? 1 : plan.valueTicks.last().value);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

}  // namespace

// The view passed to norvaShowBarChart must be one that this function made, because that call
// casts it to QChartView.
extern "C" Q_DECL_EXPORT QWidget *norvaCreateBarChartView(QWidget *parent)
{
    auto *view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

extern "C" Q_DECL_EXPORT void norvaShowBarChart(QWidget *view, const norva::BarChartPlan &plan)
{
    auto *chartView = static_cast<QChartView *>(view);
    QChart *old = chartView->chart();
    chartView->setChart(chartOf(plan));
    // The old chart is deleted only after the new one is set, so the view never holds a deleted
    // chart.
    delete old;
}
