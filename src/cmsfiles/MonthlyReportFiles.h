#pragma once

#include "cmsfiles/MonthlyResults.h"

#include <QByteArray>

namespace norva {

// The month's figures as CSV for a spreadsheet: UTF-8 with its byte-order mark (so Excel reads the Korean
// headings), CRLF line ends, one line per figure: 종류,일자,파일,항목,건수,금액 (the amount empty where the
// trailer gives none).
QByteArray monthlyCsv(const MonthlyResults &results);

// The month's charts, one under the other, as a standalone SVG image.
QByteArray monthlyChartsSvg(const MonthlyResults &results);

// The base name of both files: "cms-" and YYYYMM.
QString monthlyReportBaseName(const MonthlyResults &results);

}  // namespace norva
