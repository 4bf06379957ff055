/*
 * Turns a month's results into the two export files: a CSV of the same figures the window's table
 * shows, and one SVG image with the month's bar charts stacked top to bottom. Both take their data
 * from monthlyFigures and monthlyCharts, so the files and the window agree. writeChart draws one
 * chart into a band kChartHeight tall that starts at a given y. monthlyChartsSvg sizes the image
 * to one band per chart and writes the bands in order.
 */
#include "cmsfiles/MonthlyReportFiles.h"

#include "cmsfiles/DisplayFormat.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace norva {
namespace {

// Sizes are in SVG user units. The plot area is what remains inside the margins: 830 wide and 220
// high.
constexpr int kWidth = 960;
constexpr int kChartHeight = 320;
constexpr int kLeft = 110;   // room for the value axis' labels
constexpr int kRight = 20;
constexpr int kTop = 60;     // the title and the legend
constexpr int kBottom = 40;  // the day labels
// Series colours; a fifth series and any after it reuse them from the start.
const std::array<const char *, 4> kColours{"#4472c4", "#70ad47", "#ffc000", "#c00000"};

constexpr int kTicks = 4;

// The value axis' step: 1, 2 or 5 times a power of ten, so that kTicks steps reach the largest value and
// every tick is a whole number.
double axisStep(double largest)
{
    // Worked example: a largest value of 937 gives wanted 234.25 and power 100. Steps of 100 and
    // 200 are too small, so the step is 500 and the axis tops out at 2000. A largest value of 0
    // still gives step 1, so the axis never has zero height and the bar scaling never divides by
    // zero.
    const double wanted = std::max(1.0, largest / kTicks);
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= wanted)
            return step * power;
    }
    // Reached when wanted is more than five times its power: 750 gives 1000.
    return 10 * power;
}

QString number(double value)
{
    return QString::number(value, 'f', 1);
}

void writeChart(QTextStream &svg, const BarChart &chart, int top)
{
    const int plotTop = top + kTop;
    const int plotHeight = kChartHeight - kTop - kBottom;
    const int plotWidth = kWidth - kLeft - kRight;
    svg << "<text x=\"" << kLeft << "\" y=\"" << top + 24 << "\" class=\"title\">" << chart.title.toHtmlEscaped()
        << "</text>\n";
    for (qsizetype s = 0; s < chart.series.size(); ++s) {
        const int x = kLeft + static_cast<int>(s) * 120;
        svg << "<rect x=\"" << x << "\" y=\"" << top + 36 << "\" width=\"12\" height=\"12\" fill=\""
            << kColours[static_cast<std::size_t>(s) % kColours.size()] << "\"/><text x=\"" << x + 16 << "\" y=\""
            << top + 47 << "\">" << chart.series[s].name.toHtmlEscaped() << "</text>\n";
    }
    double largest = 0;
    for (const BarSeries &series : chart.series) {
        for (const double value : series.values) {
            if (!std::isnan(value))
                largest = std::max(largest, value);
        }
    }
    const double step = axisStep(largest);
    // topValue is at least the largest value, so no bar runs above the plot.
    const double topValue = step * kTicks;
    for (int tick = 0; tick <= kTicks; ++tick) {
        // Tick 0 sits at the plot's bottom and tick kTicks at its top, hence the subtraction,
        // since SVG y grows downwards. Each label's baseline is 4 below its grid line.
        const double y = plotTop + plotHeight - plotHeight * tick / static_cast<double>(kTicks);
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotWidth << "\" y1=\"" << number(y) << "\" y2=\""
            << number(y) << "\" class=\"grid\"/><text x=\"" << kLeft - 6 << "\" y=\"" << number(y + 4)
            << "\" class=\"axis\">" << formatGroupedNumber(QString::number(step * tick, 'f', 0)) << "</text>\n";
    }
    // With no days, the grid and a 0-to-4 axis are still drawn, and a centred note stands in place
    // of the bars.
    if (chart.categories.isEmpty()) {
        svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << plotTop + plotHeight / 2
            << "\" class=\"empty\">이 달의 결과 파일이 없습니다</text>\n";
        return;
    }
    // Each day gets an equal share of the width. Its bars fill the middle 80%, leaving 10% on
    // either side. With 20 days and 4 series, a group is 41.5 wide and a bar 8.3.
    const double groupWidth = static_cast<double>(plotWidth) / chart.categories.size();
    const double barWidth = groupWidth * 0.8 / std::max<qsizetype>(1, chart.series.size());
    for (qsizetype c = 0; c < chart.categories.size(); ++c) {
        const double groupLeft = kLeft + groupWidth * c + groupWidth * 0.1;
        for (qsizetype s = 0; s < chart.series.size(); ++s) {
            // QList::value gives 0.0 past the end of a short series, so such a day draws a
            // zero-height bar rather than leaving a gap.
            const double value = chart.series[s].values.value(c);
            if (std::isnan(value))
                continue;  // not known: no bar rather than a made-up one
            // Bars are scaled against topValue, not against the largest value, so their tops line
            // up with the grid.
            const double height = plotHeight * value / topValue;
            // The title child element gives the hover text: day, series name and value.
            svg << "<rect x=\"" << number(groupLeft + barWidth * s) << "\" y=\"" << number(plotTop + plotHeight - height)
                << "\" width=\"" << number(barWidth) << "\" height=\"" << number(height) << "\" fill=\""
                << kColours[static_cast<std::size_t>(s) % kColours.size()] << "\"><title>"
                << (chart.categories[c] + u' ' + chart.series[s].name).toHtmlEscaped() << ": "
                << QString::number(value, 'f', 0) << "</title></rect>\n";
        }
        // groupLeft plus 0.4 of a group is the middle of the bars and of the group; the "day"
        // class centres the label there.
        svg << "<text x=\"" << number(groupLeft + groupWidth * 0.4) << "\" y=\"" << plotTop + plotHeight + 18
            << "\" class=\"day\">" << chart.categories[c].toHtmlEscaped() << "</text>\n";
        // A note goes on a second line under the day. A notes list shorter than the categories
        // simply gives empty notes.
        if (const QString note = chart.notes.value(c); !note.isEmpty())
            svg << "<text x=\"" << number(groupLeft + groupWidth * 0.4) << "\" y=\"" << plotTop + plotHeight + 32
                << "\" class=\"note\">" << note.toHtmlEscaped() << "</text>\n";
    }
}

}  // namespace

QString monthlyReportBaseName(const MonthlyResults &results)
{
    // The year is zero-padded to four digits and the month to two, so month 3 gives "03" and names
    // sort by month.
    return QStringLiteral("cms-%1%2").arg(results.year, 4, 10, QChar(u'0')).arg(results.month, 2, 10, QChar(u'0'));
}

QByteArray monthlyCsv(const MonthlyResults &results)
{
    // The leading U+FEFF becomes the UTF-8 byte-order mark once encoded; every line ends in CRLF.
    QString csv = QStringLiteral("\uFEFF종류,일자,파일,항목,건수,금액,비고\r\n");
    for (const MonthlyFigure &f : monthlyFigures(results)) {
        // Counts and amounts are written as plain digits, without the grouping the list view uses.
        // A missing count or amount leaves its cell empty.
        csv += QStringList{f.type, f.day, f.fileName, f.measure, f.count ? QString::number(*f.count) : QString(),
                           f.amount ? QString::number(*f.amount) : QString(), f.note}
                   .join(u',')
               + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

QByteArray monthlyChartsSvg(const MonthlyResults &results)
{
    const QList<BarChart> charts = monthlyCharts(results);
    QString text;
    QTextStream svg(&text);
    // The image is kChartHeight tall per chart. The white rectangle gives the image an opaque
    // background.
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth
        << "\" height=\"" << kChartHeight * charts.size() << "\" font-family=\"NanumGothic, sans-serif\" font-size=\"12\">\n"
        << "<style>.title{font-size:16px;font-weight:bold}.axis{text-anchor:end}.day{text-anchor:middle}"
           ".empty{text-anchor:middle;fill:#888}.grid{stroke:#ddd}.note{text-anchor:middle;fill:#c00000}</style>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    for (qsizetype i = 0; i < charts.size(); ++i)
        writeChart(svg, charts[i], kChartHeight * static_cast<int>(i));
    svg << "</svg>\n";
    // QTextStream buffers its writes; without the flush, the closing tag might not have reached
    // text yet.
    svg.flush();
    return text.toUtf8();
}

}  // namespace norva
