#pragma once

#include "cmsfiles/ListRow.h"

#include <QList>

class QTreeWidget;

namespace norva {

// A report-style list view filled from the plain columns and rows that logic builds.
QTreeWidget *newReportList(const QString &objectName);
void setReportColumns(QTreeWidget *list, const QList<ListColumn> &columns);
// Replaces every row; a row's key goes into Qt::UserRole of column 0, its tool tip onto every cell.
void setReportRows(QTreeWidget *list, const QList<ListRow> &rows);

}  // namespace norva
