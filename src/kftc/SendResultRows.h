#pragma once

#include "cmsfiles/ListRow.h"

#include <QList>
#include <QStringList>

namespace norva {

// LV3 of the send view, in its two layouts: the send results (12 fields a record) and the files that can
// still be cancelled (10 fields a record). Field k of a record fills data column k + 1.
enum class SendResultLayout { SendResults, Cancellable };

QList<ListColumn> sendResultColumns(SendResultLayout layout);
int fieldsPerRecord(SendResultLayout layout);
QList<ListRow> sendResultRows(SendResultLayout layout, const QList<QStringList> &records);

// The columns of a cancellable row that the cancel operation takes.
inline constexpr int kCancellableNameColumn = 1;
inline constexpr int kCancellableDateColumn = 3;

}  // namespace norva
