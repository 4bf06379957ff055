#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace norva {

class BarChartView;
struct SessionState;

// "월간 결과 현황": for a chosen month, the EB22 debit results and EB14 registration results of the account's
// working and backup folders, as charts per day and as a table (MonthlyResults makes every figure).
class frmMonthlyResults : public QWidget {
    Q_OBJECT
public:
    // `driveRoot` stands in for "C:\" and ends in "/"; the month shown first is that of `today`.
    frmMonthlyResults(const SessionState &session, QString driveRoot, const QDate &today, QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral("월간 결과 현황"); }

    // Reads the chosen month's files and shows them.
    void Cmd_Refresh_Click();

    QDateEdit *DT_Month = nullptr;
    QPushButton *Cmd_Refresh = nullptr;
    QTabWidget *Tab_Charts = nullptr;
    QList<BarChartView *> Chart_Views;  // debit counts, debited amounts, registration counts
    QTreeWidget *LV_Figures = nullptr;
    QLabel *LBL_Empty = nullptr;  // says so when the month has no result file
    QLabel *LBL_Skipped = nullptr;

private:
    const SessionState &m_session;
    QString m_driveRoot;
};

}  // namespace norva
