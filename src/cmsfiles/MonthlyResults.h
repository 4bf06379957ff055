#pragma once

#include "cmsfiles/ListRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace norva {

class CmsFolders;

// What one EB22 debit result file's trailer says of its debit day. The trailer gives the requested count
// but no requested amount, so only the debited amounts are known.
struct DebitResultDay {
    QDate date;  // the file date: the header's year with the month and day of the name
    QString fileName;
    qint64 requestedCount = 0;
    qint64 fullCount = 0;
    qint64 fullAmount = 0;
    qint64 partCount = 0;
    qint64 partAmount = 0;
    // The trailer counts more debits than requests (or, for a month, one of its files does): its figures are
    // shown as they stand, and nothing is derived from them.
    bool inconsistent = false;
    std::optional<qint64> notDebitedCount() const;
    void addCounts(const DebitResultDay &other);
};

// What one EB14 registration result file's trailer says (all counts).
struct RegistrationResultDay {
    QDate date;
    QString fileName;
    qint64 totalCount = 0;
    qint64 newCount = 0;
    qint64 changeCount = 0;
    qint64 cancelCount = 0;
    qint64 orgCancelCount = 0;  // cancellations by the organisation (임의해지)
    void addCounts(const RegistrationResultDay &other);
};

// The result files of one month in the account's working folders and backup tree, one per date (the
// working folder's copy when both have it), in date order; files that could not be read are named in
// `skipped` with the reason.
struct MonthlyResults {
    int year = 0;
    int month = 0;
    QList<DebitResultDay> debits;
    QList<RegistrationResultDay> registrations;
    QStringList skipped;
};

MonthlyResults CollectMonthlyResults(const CmsFolders &folders, int year, int month);

// A figure as the window's table and the CSV file give it: one measure of one file (or of the month).
struct MonthlyFigure {
    QString type;     // "EB22" or "EB14"
    QString day;      // yyyy-MM-dd, or "합계" for the month
    QString fileName;
    QString measure;  // "출금요청", "전액출금", …
    std::optional<qint64> count;   // none where it cannot be known (미출금 of a file whose trailer disagrees)
    std::optional<qint64> amount;  // only where the trailer gives it
    QString note = {};             // "트레일러 불일치" for the figures of such a file, and of its month
};
QString inconsistentTrailerNote();
QList<MonthlyFigure> monthlyFigures(const MonthlyResults &results);
// The same figures for a list view: 종류, 일자, 파일, 항목, 건수, 금액, 비고, numbers as "#,0".
QList<ListColumn> monthlyFigureColumns();
QList<ListRow> monthlyFigureRows(const MonthlyResults &results);

// A bar chart: one group of bars per day, one bar per series.
struct BarSeries {
    QString name;
    QList<double> values;  // one per category
};
struct BarChart {
    QString title;
    QStringList categories;   // the days, MM-dd
    QList<BarSeries> series;  // a value that cannot be known is NaN: no bar
    QStringList notes = {};   // one per category: empty, or why its figures are in doubt
};
// Debit counts, debited amounts and registration counts per day.
QList<BarChart> monthlyCharts(const MonthlyResults &results);

}  // namespace norva
