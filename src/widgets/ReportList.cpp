/*
 * Builds a flat, single-selection QTreeWidget and fills it in two steps. setReportColumns stores
 * each column's alignment on the header item under Qt::UserRole, and setReportRows reads it back
 * for every cell, so the columns must be set before the rows.
 */
#include "widgets/ReportList.h"

#include "widgets/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace norva {

QTreeWidget *newReportList(const QString &objectName)
{
    auto *list = new QTreeWidget;
    list->setObjectName(objectName);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(false);
    return list;
}

void setReportColumns(QTreeWidget *list, const QList<ListColumn> &columns)
{
    QStringList headings;
    for (const ListColumn &column : columns)
        headings.append(column.heading);
    list->clear();
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(headings);
    for (int i = 0; i < columns.size(); ++i) {
        // The twips value is divided by 15 and truncated, so 1500 gives 100 pixels, while anything
        // under 15 gives 0 and hides the column.
        const int width = twips(columns[i].widthTwips);
        list->setColumnHidden(i, width == 0);
        list->setColumnWidth(i, width);
        list->headerItem()->setTextAlignment(i, Qt::AlignHCenter | Qt::AlignVCenter);
        // The header item keeps each column's alignment for the rows that come later.
        list->headerItem()->setData(i, Qt::UserRole, static_cast<int>(columns[i].alignment));
    }
}

void setReportRows(QTreeWidget *list, const QList<ListRow> &rows)
{
    list->clear();
    QList<QTreeWidgetItem *> items;
    for (const ListRow &row : rows) {
        auto *item = new QTreeWidgetItem(row.texts);
        item->setData(0, Qt::UserRole, row.key);
        for (int i = 0; i < row.texts.size(); ++i) {
            // A column with no stored alignment reads 0, leaving only vertical centring; that also
            // holds for texts past the last column.
            const int align = list->headerItem()->data(i, Qt::UserRole).toInt();
            item->setTextAlignment(i, Qt::Alignment(align) | Qt::AlignVCenter);
            if (!row.toolTip.isEmpty())
                item->setToolTip(i, row.toolTip);
        }
        items.append(item);
    }
    // Adding all items in one call lets the view take the batch together instead of updating item
    // by item.
    list->addTopLevelItems(items);
}

}  // namespace norva
