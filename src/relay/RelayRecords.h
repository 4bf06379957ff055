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

// Every record row is numbered by the server's counter (d_inx), as every other writer's rows are. A row
// goes in with its 35 blanks of u_rtn and 12 blanks where its closing mark (its own number, left-justified in
// 10 characters, CR LF) is written when the run is closed: the mark then takes the place of blanks of the
// same width, so closing rewrites the rows where they lie.
inline constexpr auto kRelayRecordColumns = "(`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`)";

// The statement that writes one frame record (start, header, trailer) of the run.
QString relayFrameStatement(qint64 runIndex, const QString &record);

// The SQL expression of one detail record, built from a row of the organisation's detail table, and the rows
// a file date takes, in seq_num order.
QString relayDetailRecordExpression(const QString &fileType, const QString &orgCode);
QString relayDetailSource(const QString &fileType, const QString &orgDatabaseName, const QString &fileDate);

// The INSERT … SELECT that writes one detail record per row of the file date, in seq_num order.
QString relayDetailStatement(const QString &fileType, qint64 runIndex, const QString &orgCode,
                             const QString &orgDatabaseName, const QString &fileDate);

// The server's judgement of the detail records the run wrote after its header (row headerIndex): their
// count, how many break the form the relay expects (width, record kind, digits where numbers stand) and, for
// debit files, the sum of their amounts. The form is judged at least as strictly as checkRelayRun judges it.
QString relayDetailSummaryQuery(const QString &fileType, qint64 runIndex, qint64 headerIndex);

// The records the run has written so far, in record order.
QString relayRunRecordsQuery(qint64 runIndex);

// Closes the run: every row of it, between its first and last record, takes its own number as closing mark.
// The other writers' rows that the server numbered in between keep theirs.
QString relayClosingStatement(qint64 runIndex, qint64 firstRecordIndex, qint64 lastRecordIndex);

}  // namespace norva
