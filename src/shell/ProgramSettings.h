#pragma once

#include <QString>

namespace norva {

class ConfigStore;
class Database;
class Prompt;
struct SessionState;

// The settings window's work: the three folders (kept in Login.ini and, for the backup and sibling
// program folders, in the account's own row) and the open-after-login option.
class ProgramSettings {
public:
    ProgramSettings(SessionState &session, ConfigStore &config, Database &db, Prompt &prompt)
        : m_session(session), m_config(config), m_db(db), m_prompt(prompt)
    {
    }

    static QString Guide();
    // Where the folder browser starts: the box's folder, or the nearest folder above it that exists, or the drive
    // root when the box is empty or nothing of its path exists.
    static QString BrowserStartFolder(const QString &boxText, const QString &driveRoot);

    // "update orusystem.<account table> set <column>='<value>' where <key>=<index>" for the logged-in account.
    QString accountRowStatement(const QString &column, const QString &value) const;

    // Each apply* takes the box's text after the folder browser, and the folder the box showed before. A new
    // backup folder gets the organisation's type folders; an organisation index that cannot be a folder
    // name refuses the change with a message, and so does a folder Login.ini cannot hold as it is. A folder
    // goes to Login.ini first; when that fails the user is told why and nothing else changes. False when the folder was not taken, so that the window can show
    // the folder it had.
    bool applyExcelFolder(const QString &text, const QString &shownBefore);
    bool applyBackupFolder(const QString &text, const QString &shownBefore);
    bool applyLedraFolder(const QString &text);
    void applyLedraOpen(bool checked);

    static QString appliedMessage() { return QStringLiteral("정상 적용 하였습니다."); }
    // Why a chosen folder is refused and what to choose instead.
    static QString unstorableFolderMessage(const QString &reason);

private:
    bool keepInLoginIni(const QString &key, const QString &folder);
    // A folder Login.ini cannot hold as it is would come back changed at the next start: refused with a
    // message before anything is written. False then.
    bool isStorable(const QString &folder);

    SessionState &m_session;
    ConfigStore &m_config;
    Database &m_db;
    Prompt &m_prompt;
};

}  // namespace norva
