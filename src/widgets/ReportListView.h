#pragma once

#include "cmsfiles/ListRow.h"

#include <QIcon>
#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

namespace norva {

// Shows the columns and rows that list logic builds in a report-style list view (a QTreeWidget without
// tree decoration), as the transmission window's LV2 and LV5.
namespace ReportListView {

// Headings, widths (twips) and alignments; a column of width 0 is hidden.
void setColumns(QTreeWidget &view, const QList<ListColumn> &columns);
// Replaces all items. A row's small icon is a 1-based index into `smallIcons`; its key stays with the item;
// its tool tip shows over every cell.
void setRows(QTreeWidget &view, const QList<ListRow> &rows, const QList<QIcon> &smallIcons = {});
// The key of an item that setRows made.
QString keyOf(const QTreeWidgetItem &item);

}  // namespace ReportListView
}  // namespace norva
