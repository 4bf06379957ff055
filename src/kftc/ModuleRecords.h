#pragma once

#include "kftc/KftcModule.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace norva {

// The records of a module list: `fieldsPerRecord` fields each, field k of record r at r * fields + k.
// Nothing, with a message for the user, when the module reported more records than its data holds or a
// negative count; a list may never be read past its end.
std::optional<QList<QStringList>> splitRecords(const ModuleList &list, int fieldsPerRecord, QString *error);

// The message for a list that does not hold the records its count claims.
QString unreadableListMessage(qint32 count, qsizetype fields);

}  // namespace norva
