/*
 * Fills a report-style QTreeWidget, keeping each column's alignment as the header item's text
 * alignment, which setRows copies to every cell. So setColumns must run before setRows. Each row's
 * key sits under Qt::UserRole in column 0, where keyOf reads it back.
 */
#include "widgets/ReportListView.h"

#include "widgets/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace norva::ReportListView {
namespace {

constexpr int kKeyRole = Qt::UserRole;

}  // namespace

void setColumns(QTreeWidget &view, const QList<ListColumn> &columns)
{
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setColumnCount(static_cast<int>(columns.size()));
    QStringList headings;
    for (const ListColumn &column : columns)
        headings << column.heading;
    view.setHeaderLabels(headings);
    for (int c = 0; c < columns.size(); ++c) {
        view.headerItem()->setTextAlignment(c, columns[c].alignment);
        view.setColumnWidth(c, twips(columns[c].widthTwips));
        // Hiding tests the twips value itself, while the width set above is the value in pixels.
        view.setColumnHidden(c, columns[c].widthTwips == 0);
    }
}

void setRows(QTreeWidget &view, const QList<ListRow> &rows, const QList<QIcon> &smallIcons)
{
    view.clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const ListRow &row : rows) {
        auto *item = new QTreeWidgetItem(row.texts);
        item->setData(0, kKeyRole, row.key);
        // The index is 1-based: 1 picks smallIcons[0], and 0, negatives or indices past the list
        // leave the row without an icon.
        if (row.smallIcon >= 1 && row.smallIcon <= smallIcons.size())
            item->setIcon(0, smallIcons[row.smallIcon - 1]);
        // Goes over the view's columns rather than the row's texts, so every cell gets alignment
        // and tool tip even when a row has fewer texts.
        for (int c = 0; c < view.columnCount(); ++c) {
            item->setTextAlignment(c, Qt::Alignment::fromInt(view.headerItem()->textAlignment(c)));
            if (!row.toolTip.isEmpty())
                item->setToolTip(c, row.toolTip);
        }
        items << item;
    }
    view.addTopLevelItems(items);
}

QString keyOf(const QTreeWidgetItem &item)
{
    return item.data(0, kKeyRole).toString();
}

}  // namespace norva::ReportListView
