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
// goes in with its 35 blanks of u_rtn and 12 characters in u_end where its closing mark (its own number,
// left-justified in 10 characters, CR LF) belongs: 12 blanks for a frame record, the number the server is
// expected to give it for a detail record. Closing writes the right mark over a wrong one in place.
inline constexpr auto kRelayRecordColumns = "(`u_inx`,`u_seq`,`u_rtn`,`u_end`,`u_detail`)";

// The statement that writes one frame record (start, header, trailer) of the run.
QString relayFrameStatement(qint64 runIndex, const QString &record);

// The SQL expression of one detail record, built from a row of the organisation's detail table, and the rows
// a file date takes, in seq_num order.
QString relayDetailRecordExpression(const QString &fileType, const QString &orgCode);
QString relayDetailSource(const QString &fileType, const QString &orgDatabaseName, const QString &fileDate);

// How the detail records are judged before the run is committed. WhereTheyLie: read back after they are
// written, from the records themselves. AsWritten: tallied from the source values while the detail statement
// writes them, so exactly the rows written are judged, without a second pass over them; for debit files only
// where the serial number and amount columns hold integers (relayDebitNumberColumnsQuery).
enum class DetailJudgement { WhereTheyLie, AsWritten };

// The columns of the organisation's debit detail table that a debit record takes its numbers from, with their
// types: column_name, data_type.
QString relayDebitNumberColumnsQuery(const QString &orgDatabaseName);

// Sets the session's tallies of the detail statement: the mark expected for the first detail record follows
// the header's (row headerIndex); AsWritten also starts its judgement.
QString relayDetailTalliesStatement(qint64 headerIndex, DetailJudgement judgement);

// The INSERT … SELECT that writes one detail record per row of the file date, in seq_num order, each with the
// mark the server's counter is expected to give it.
QString relayDetailStatement(const QString &fileType, qint64 runIndex, const QString &orgCode,
                             const QString &orgDatabaseName, const QString &fileDate, DetailJudgement judgement);

// What the detail statement left, read from the detail rows of the run after its header (row headerIndex) in
// one pass: 0 their count; 1 how many break the form the relay expects (width, record kind, digits where
// numbers stand); 2 for debit files the sum of their amounts (0 for registration files); 3 how many were
// judged (the count for WhereTheyLie); 4 how many hold another mark than their own number. The form is judged
// at least as strictly as checkRelayRun judges it.
QString relayDetailSummaryQuery(const QString &fileType, qint64 runIndex, qint64 headerIndex,
                                DetailJudgement judgement);

// The records the run has written so far, in record order.
QString relayRunRecordsQuery(qint64 runIndex);

// Closes the run: every row of it, between its first and last record, takes its own number as closing mark.
// The other writers' rows that the server numbered in between keep theirs.
QString relayClosingStatement(qint64 runIndex, qint64 firstRecordIndex, qint64 lastRecordIndex);
// Closes a run whose detail records already hold their own numbers: only its frame records take theirs.
QString relayFrameClosingStatement(qint64 runIndex, qint64 startIndex, qint64 headerIndex, qint64 trailerIndex);

}  // namespace norva
