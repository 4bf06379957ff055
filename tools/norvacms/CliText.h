#pragma once

#include <QString>

namespace norvacms::text {

// Every text norvacms prints, in one place.

QString mainHelp();
QString inspectHelp();
QString validateHelp();
QString workbookHelp();
QString receiveHelp();
QString reportHelp();

QString noCommand();
QString unknownCommand(const QString &word);
QString unknownOption(const QString &word);
QString missingValue(const QString &option);
QString noFiles();
QString oneWorkbookFile();
QString workbookNeedsOrg();
QString noFilesTaken(const QString &command);
QString reportNeedsMonth();
QString seeHelp();

// "path: text", the form of every line about one file.
QString about(const QString &path, const QString &text);

QString unreadable(const QString &reason);
QString notCmsFile(const QString &reason);
QString noNameInHeader();
// The file has problems that keep its trailer totals from being shown.
QString noTotals(const QString &reason);
QString noHeaderAndTrailer(qint64 records);
QString notEb11File();
QString cannotWriteOutput(const QString &reason);

QString passed();
QString problemCount(const QString &count);

QString typeLine(const QString &type, int recordLength);
QString fileDateLine(const QString &date);
QString recordsLine(qint64 records, qint64 dataRecords);
QString trailerLine(const QString &totals);

// `completion`: the program's own completion line ("총 3건 중 3건의 엑셀화일 생성을 완료했습니다.").
QString workbookWritten(const QString &path, const QString &completion);
QString workbookFailed(const QString &reason);  // an empty reason: what to check
QString workbookStopped(const QString &reason);

// receive: the lines of its log besides the program's own messages.
QString credentialsRefused(const QString &path, const QString &reason);
QString credentialsIncomplete(const QString &path);
QString receiveBesideRunningProgram();
QString receiveStarts(const QString &id);
QString receiveOnHoliday(const QString &day);
QString fileReceived(const QString &name);
QString nothingWaiting();
QString receiveNotFinished();
QString receiveDone(qsizetype count);
QString questionAnsweredNo(const QString &question);

// report
QString reportNoLoginId();
QString reportWritten(const QString &path);
QString reportNotWritten(const QString &path, const QString &reason);
QString reportSkipped(const QString &problem);

}  // namespace norvacms::text
