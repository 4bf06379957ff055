#pragma once

#include <QString>

namespace norva {

// The relay's own fixed-width records, 128 characters each: start, header and trailer are built here,
// detail records inside the database from the organisation's detail tables.
inline constexpr int kRelayRecordLength = 128;

// Organisation code (8), account password (8) and the relay constant of the settings (16).
QString relaySenderBlock(const QString &orgCode, const QString &addinPassword, const QString &relayConstant);

// fileType "13" gives "MEM", "21" "PAY"; fileDate is YYMMDD.
QString relayStartRecord(const QString &senderBlock, const QString &fileType, const QString &fileDate);
// The amount is written for debit files (type "21") only.
QString relayHeaderRecord(const QString &orgCode, const QString &fileType, const QString &count,
                          const QString &amount);
QString relayTrailerRecord(const QString &orgCode);

// The INSERT … SELECT that writes one detail record per row of the file date, in seq_num order.
QString relayDetailStatement(const QString &fileType, qint64 runIndex, const QString &orgCode,
                             const QString &orgDatabaseName, const QString &fileDate);

}  // namespace norva
