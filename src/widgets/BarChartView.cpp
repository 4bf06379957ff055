/*
 * Shows bar charts through a chart module loaded at run time. The first view resolves the module's
 * view factory and show function, each view asks the factory for its chart widget, and setChart
 * hands a plan to the show function. Without the module, the view shows a notice instead.
 */
#include "widgets/BarChartView.h"

#include "platform/ProgramModule.h"

#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

namespace norva {
namespace {

struct ChartModule {
    BarChartViewFactory makeView = nullptr;
    BarChartShower show = nullptr;
};

// The module's functions, resolved once; null when the module cannot be loaded.
const ChartModule &chartModule()
{
    // The static is set up once, on first use; a failed load is remembered as an empty module, so
    // no later view retries it.
    static const ChartModule module = [] {
        QLibrary library(programModulePath(QLatin1String(kBarChartModuleFileName)));
        ChartModule resolved{reinterpret_cast<BarChartViewFactory>(library.resolve(kBarChartViewFactoryName)),
                             reinterpret_cast<BarChartShower>(library.resolve(kBarChartShowerName))};
        // Both functions are needed; if either is missing, neither is kept.
        if (!resolved.makeView || !resolved.show) {
            qWarning("chart module: %s", qUtf8Printable(library.errorString()));
            return ChartModule{};
        }
        return resolved;  // the library stays loaded: QLibrary does not unload on destruction
    }();
    return module;
}

}  // namespace

BarChartView::BarChartView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (const ChartModule &module = chartModule(); module.makeView) {
        m_chartView = module.makeView(this);
        layout->addWidget(m_chartView);
    } else {
        auto *missing = new QLabel(QStringLiteral("그래프를 표시할 수 없습니다."), this);
        missing->setAlignment(Qt::AlignCenter);
        layout->addWidget(missing);
    }
}

void BarChartView::setChart(const BarChartPlan &plan)
{
    // Without a chart widget, plans are dropped.
    if (m_chartView)
        chartModule().show(m_chartView, plan);
}

}  // namespace norva
