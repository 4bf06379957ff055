#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

namespace norva {

// A column of a report-style list view: heading, width in twips as the Windows program gave it, and the
// alignment of its texts.
struct ListColumn {
    QString heading;
    int widthTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// One row of a report-style list view as logic builds it; a window only copies it into its list.
struct ListRow {
    QString key;        // unique within the list, for example "TM1"
    QStringList texts;  // one per column, column 0 first
    int smallIcon = 0;  // 1-based index into the window's image list; 0 for none
    QString toolTip = {};
};

}  // namespace norva
