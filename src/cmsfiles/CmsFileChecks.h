#pragma once

#include "cmsfiles/CmsFileType.h"

#include <QString>

namespace norva {

class CmsFolders;
class Database;
class Prompt;
class WorkingFileArchive;
struct SessionState;

// The already-processed check of each working-file type against the organisation database. Every check
// takes the yyyymmdd file date (header year and the MMDD of the name) and runs exactly one count query
// (none for EB11 files dated before 2004-03-03).
class CmsFileChecks {
public:
    CmsFileChecks(Database &db, const SessionState &session, const CmsFolders &folders, WorkingFileArchive &archive,
                  Prompt &prompt);

    // True when file_ea11 holds registrations of the date; the user may then move the file to the backup.
    bool CheckEb11File(const QString &date);
    // The send-side checks are true when the file is finished with: it goes to the backup, and a file that
    // could not be moved (the user was told why) must still never be offered for sending.
    // EB12: no registration of the date still waits.
    bool CheckEb12File(const QString &date);
    // Request files: once the request no longer waits to be sent, its EB13 (EB21) working file and the
    // EB14 (EB22) result of that date leave the working folders for the backup.
    bool CheckEb13File(const QString &date);
    bool CheckEb21File(const QString &date);
    // Result files: true when the result is already processed; the user may move it to the backup, and
    // the request file of that date goes there in any case.
    bool CheckEb14File(const QString &date);
    bool CheckEb22File(const QString &date);

    // "EBxx" + MMDD + " 파일은 이미 처리된 파일입니다." ... the question before a move to the backup.
    static QString alreadyProcessedQuestion(CmsFileType type, const QString &date);

private:
    struct RequestPair;
    static const RequestPair &registrationPair();
    static const RequestPair &debitPair();

    qint64 countRows(const QString &sql);
    qint64 countRequestRows(const RequestPair &pair, const QString &date, const QString &state);
    bool checkRequest(const RequestPair &pair, const QString &date);
    bool checkResult(const RequestPair &pair, const QString &date);
    QString orgTable(const QString &table) const;

    Database &m_db;
    const SessionState &m_session;
    const CmsFolders &m_folders;
    WorkingFileArchive &m_archive;
    Prompt &m_prompt;
};

}  // namespace norva
