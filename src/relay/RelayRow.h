#pragma once

#include <QString>
#include <QStringList>

namespace norva {

// One item of a relay list as the window shows it: the item text and its sub-items, one per column.
struct RelayRow {
    QStringList texts;
    QString key;  // "TM" + the item's 1-based position in its list
    bool checked = false;

    QString text(int column) const { return texts.value(column); }
};

// Columns of the relay lists; the list of unsendable files adds the error text.
enum RelayColumn {
    ColFileName,
    ColState,
    ColCount,
    ColNew,
    ColCancelled,
    ColAmount,
    ColSendDate,
    ColReceiveDate,
    ColError,
};

}  // namespace norva
