#pragma once

#include "cmsfiles/ListRow.h"

#include <QList>
#include <QStringList>

namespace norva {

// LV4 of the receive view, in its two layouts: the files KFTC holds for receiving, and the files already
// received that can be received again. Both take records of 10 fields; field k fills data column k + 1.
enum class ReceiveLayout { Receivable, ReverseReceivable };

inline constexpr int kReceiveFields = 10;
// The columns of an LV4 row that the receive operations take.
inline constexpr int kReceiveNameColumn = 1;
inline constexpr int kReceiveDateColumn = 3;

QList<ListColumn> receiveColumns(ReceiveLayout layout);
QList<ListRow> receiveRows(const QList<QStringList> &records);

// The receive status column: "06" 미수신, "08" 수신완료, "09" 기간만료파일, any other code the unknown-status text.
QString ReceiveStatusText(const QString &code);

}  // namespace norva
