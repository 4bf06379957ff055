#pragma once

#include "widgets/BarChartModule.h"

#include <QWidget>

namespace norva {

// A bar chart in a window. Qt Charts lives in a module of its own beside the program, loaded when the first
// chart view is made, so start-up and windows without charts do without it.
class BarChartView : public QWidget {
    Q_OBJECT
public:
    explicit BarChartView(QWidget *parent = nullptr);

    // Shows the plan in place of the chart shown before.
    void setChart(const BarChartPlan &plan);
    // The module's chart view (a QChartView), null when the module is missing.
    QWidget *chartView() const { return m_chartView; }

private:
    QWidget *m_chartView = nullptr;
};

}  // namespace norva
