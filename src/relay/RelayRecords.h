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

// Every relay record row carries its own index: d_inx, 35 blanks in u_rtn, and in u_end the index
// left-justified in 10 characters followed by CR LF. Numbers are given by the writer, so the closing marks
// are written with the row instead of in a second pass over the run.
inline constexpr auto kRelayRecordColumns = "(`d_inx`,`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`)";

// The u_end value of the row whose index is the SQL expression `index`.
QString relayEndMark(const QString &index);

// The run's first record takes its number from the server's own counter; its closing mark follows once the
// number is known.
QString relayOpeningStatement(qint64 runIndex, const QString &record);
QString relayEndMarkStatement(qint64 recordIndex);

// The statement that writes one frame record (start, header, trailer) as row `recordIndex` of the run.
QString relayFrameStatement(qint64 runIndex, qint64 recordIndex, const QString &record);

// The SQL expression of one detail record, built from a row of the organisation's detail table, and the rows
// a file date takes, in seq_num order.
QString relayDetailRecordExpression(const QString &fileType, const QString &orgCode);
QString relayDetailSource(const QString &fileType, const QString &orgDatabaseName, const QString &fileDate);

// Makes firstRecordIndex the number of the next detail record relayDetailStatement writes.
QString relayNumberingStatement(qint64 firstRecordIndex);

// The INSERT … SELECT that writes one detail record per row of the file date, in seq_num order, numbered on
// from relayNumberingStatement as the rows stream in (no ranking pass over a temporary table).
QString relayDetailStatement(const QString &fileType, qint64 runIndex, const QString &orgCode,
                             const QString &orgDatabaseName, const QString &fileDate);
// The detail records that statement writes, read beside the write to check the run before it is committed.
QString relayDetailQuery(const QString &fileType, const QString &orgCode, const QString &orgDatabaseName,
                         const QString &fileDate);

}  // namespace norva
