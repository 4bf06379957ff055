#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The interface of the chart module (src/charts), which alone links Qt Charts and with it Qt OpenGL: the
// program loads it from its own folder (an installed program: from its library folder) when a window first
// shows a chart, and never links the chart library itself.

namespace norva {

// What a bar chart shows, worked out before it is drawn: groups of bars over category labels, and a value
// axis from 0 to its last tick, labelled at each tick.
struct BarChartPlan {
    struct Bars {
        QString name;
        QList<double> values;  // one a category
    };
    struct Tick {
        QString label;
        double value = 0;
    };
    QString title;
    QStringList categories;
    QString categoryTitle;
    QList<Bars> bars;
    QList<Tick> valueTicks;
};

}  // namespace norva

// A chart view (a QChartView) to show plans in; and the call that shows one in it, replacing the last.
using BarChartViewFactory = QWidget *(*)(QWidget *parent);
using BarChartShower = void (*)(QWidget *view, const norva::BarChartPlan &plan);
inline constexpr const char *kBarChartViewFactoryName = "norvaCreateBarChartView";
inline constexpr const char *kBarChartShowerName = "norvaShowBarChart";
inline constexpr const char *kBarChartModuleFileName = "libnorva_charts.so";
