/*
 * Cuts a module list's '|'-joined data into records of a fixed field count, or words the message
 * for the user when the count claims more than the data holds.
 */
#include "kftc/ModuleRecords.h"

namespace norva {

std::optional<QList<QStringList>> splitRecords(const ModuleList &list, int fieldsPerRecord, QString *error)
{
    // Empty data gives no fields rather than one empty field, so a count of 0 passes and yields no
    // records.
    const QStringList fields = list.data.isEmpty() ? QStringList() : list.data.split(u'|');
    if (list.count < 0 || static_cast<qint64>(list.count) * fieldsPerRecord > fields.size()) {
        *error = unreadableListMessage(list.count, fields.size());
        return std::nullopt;
    }
    QList<QStringList> records;
    for (qint32 r = 0; r < list.count; ++r)
        records.append(fields.mid(static_cast<qsizetype>(r) * fieldsPerRecord, fieldsPerRecord));
    return records;
}

QString unreadableListMessage(qint32 count, qsizetype fields)
{
    return QStringLiteral("금결원 모듈이 보낸 내역이 올바르지 않습니다.\n(건수 %1, 항목 %2개)").arg(count).arg(fields);
}

}  // namespace norva
