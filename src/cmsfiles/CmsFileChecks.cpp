/*
 * Decides, for each working-file type and a yyyymmdd date, whether the file is finished with by
 * counting rows in the session's organisation database. It then moves finished files from the
 * working folders to the backup through the archive. EB13/EB14 and EB21/EB22 go through shared
 * helpers driven by a RequestPair, so a request check and its result check count rows of the same
 * table and file name. Result files and EB11 files move only after the user agrees at the prompt;
 * request and EB12 files move without asking.
 */
#include "cmsfiles/CmsFileChecks.h"

#include "cmsfiles/CmsFolders.h"
#include "cmsfiles/WorkingFileArchive.h"
#include "db/Database.h"
#include "db/SqlText.h"
#include "platform/Prompt.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"

#include <QFileInfo>

namespace norva {

// A request type, the result type that answers it, and the table that records the request files.
struct CmsFileChecks::RequestPair {
    CmsFileType request;
    CmsFileType result;
    QString table;
    // The state of the rows the result-side check counts, and whether a count of zero (rather than one
    // above zero) means the result is already processed.
    QString resultState;
    bool processedWhenNone;
};

const CmsFileChecks::RequestPair &CmsFileChecks::registrationPair()
{
    static const RequestPair pair{CmsFileType::EB13, CmsFileType::EB14, QStringLiteral("ea13"), QStringLiteral("0"), true};
    return pair;
}

const CmsFileChecks::RequestPair &CmsFileChecks::debitPair()
{
    static const RequestPair pair{CmsFileType::EB21, CmsFileType::EB22, QStringLiteral("ea21"), QStringLiteral("1"), false};
    return pair;
}

CmsFileChecks::CmsFileChecks(Database &db, const SessionState &session, const CmsFolders &folders,
                             WorkingFileArchive &archive, Prompt &prompt)
    : m_db(db), m_session(session), m_folders(folders), m_archive(archive), m_prompt(prompt)
{
}

QString CmsFileChecks::alreadyProcessedQuestion(CmsFileType type, const QString &date)
{
    return cmsFileName(type, CmsFolders::monthDay(date)) + QStringLiteral(" 파일은 이미 처리된 파일입니다.\n") +
           QStringLiteral("백업폴더로 이동하시겠습니까?\n");
}

QString CmsFileChecks::orgTable(const QString &table) const
{
    // Qualifies the table with the organisation database that the session's OrgDbIndex selects;
    // the trailing blank some callers append keeps it apart from the following where clause.
    return orgDatabase(m_session.OrgDbIndex) + u'.' + table;
}

qint64 CmsFileChecks::countRows(const QString &sql)
{
    // Reads the first column of the query's result, so every caller's SQL must select a single
    // count.
    return m_db.DbQuery(sql).field(0).toInt64();
}

bool CmsFileChecks::CheckEb11File(const QString &date)
{
    // Files of the years before the registrations were kept in the database count as processed.
    if (date < QStringLiteral("20040303")) {
        // Eight-digit yyyymmdd strings compare in date order, so this branch takes every earlier
        // date; without a working file there is nothing to move.
        if (!QFileInfo(m_folders.workingFile(CmsFileType::EB11, date)).isFile())
            return false;
        // The backup may already hold a file of that name, so this move replaces it; the result
        // stays false whatever the user answers.
        if (m_prompt.ask(alreadyProcessedQuestion(CmsFileType::EB11, date)))
            m_archive.archiveReplacingBackup(CmsFileType::EB11, date);
        return false;
    }
    const qint64 count = countRows(QStringLiteral("select count(reg_date) from ") + orgTable(QStringLiteral("file_ea11 ")) +
                                   QStringLiteral(" where reg_date='") + sqlEscape(date) + QStringLiteral("' "));
    if (count <= 0)
        return false;
    ConfigStore::EnsureFolder(m_folders.BackupYearFolder(CmsFileType::EB11, date));
    if (QFileInfo(m_folders.workingFile(CmsFileType::EB11, date)).isFile() &&
        m_prompt.ask(alreadyProcessedQuestion(CmsFileType::EB11, date)))
        m_archive.ArchiveWorkingFile(CmsFileType::EB11, date);
    return true;
}

bool CmsFileChecks::CheckEb12File(const QString &date)
{
    const qint64 waiting =
        countRows(QStringLiteral("select count(reg_date) from ") + orgTable(QStringLiteral("file_ea11 ")) +
                  QStringLiteral(" where reg_date='") + sqlEscape(date) + QStringLiteral("' and pross_stat='0'"));
    // Any registration of the date still at state 0 keeps the EB12 file in the working folder.
    if (waiting > 0)
        return false;
    m_archive.ArchiveWorkingFile(CmsFileType::EB12, date);
    return true;
}

qint64 CmsFileChecks::countRequestRows(const RequestPair &pair, const QString &date, const QString &state)
{
    // Request rows are named by type and the yymmdd part of the date: "20240609" gives mid(2, 6) =
    // "240609", so rows of "EB13240609" are counted.
    return countRows(QStringLiteral("select count(filename) from ") + orgTable(pair.table + u' ') +
                     QStringLiteral(" where filename='") + sqlEscape(typePrefix(pair.request) + date.mid(2, 6)) +
                     QStringLiteral("' and pross_stat='") + sqlEscape(state) + u'\'');
}

bool CmsFileChecks::checkRequest(const RequestPair &pair, const QString &date)
{
    // A row at state 0 means the request still waits to be sent, so both files stay where they
    // are.
    if (countRequestRows(pair, date, QStringLiteral("0")) > 0)
        return false;
    // The request no longer waits to be sent: its files leave the working folders, kept in the backup.
    m_archive.ArchiveWorkingFile(pair.result, date);
    m_archive.ArchiveWorkingFile(pair.request, date);
    return true;
}

bool CmsFileChecks::checkResult(const RequestPair &pair, const QString &date)
{
    const qint64 count = countRequestRows(pair, date, pair.resultState);
    // For the registration pair, zero rows at state 0 means processed; for the debit pair, three
    // rows at state 1 means processed and zero does not.
    const bool processed = pair.processedWhenNone ? count <= 0 : count > 0;
    if (!processed)
        return false;
    if (m_prompt.ask(alreadyProcessedQuestion(pair.result, date)))
        m_archive.ArchiveWorkingFile(pair.result, date);
    m_archive.ArchiveWorkingFile(pair.request, date);
    return true;
}

bool CmsFileChecks::CheckEb13File(const QString &date)
{
    return checkRequest(registrationPair(), date);
}

bool CmsFileChecks::CheckEb21File(const QString &date)
{
    return checkRequest(debitPair(), date);
}

bool CmsFileChecks::CheckEb14File(const QString &date)
{
    return checkResult(registrationPair(), date);
}

bool CmsFileChecks::CheckEb22File(const QString &date)
{
    return checkResult(debitPair(), date);
}

}  // namespace norva
