/*
 * Builds and runs one insert into the organisation's pross_log, with the row's time taken from the
 * server's clock.
 */
#include "db/ProcessLog.h"

#include "db/Database.h"
#include "db/SqlText.h"

namespace norva {

void WriteProcessLog(Database &db, const QString &orgDbIndex, const QString &text, qint16 number)
{
    // orgDatabase throws for an index that is not digits, before anything is sent.
    db.DbExecute(QStringLiteral("insert into ") + orgDatabase(orgDbIndex) +
                 QStringLiteral(".pross_log  (`regdate`,`prosnum`,`prostxt`) values ") +
                 QStringLiteral(" (unix_timestamp(sysdate()),") + QString::number(number) + QStringLiteral(", ") +
                 QStringLiteral(" '") + sqlEscape(text) + QStringLiteral("') "));
}

}  // namespace norva
