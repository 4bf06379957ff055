#pragma once

#include "platform/SafeWrite.h"

#include <QString>

#include <functional>

namespace norva {

class AppControl;
class ConfigStore;
class Database;
class Prompt;
struct SessionState;

// The windows that the workspace set-up shows and closes.
struct WorkspaceWindows {
    std::function<void()> showSplash;
    std::function<void()> closeSplash;
    std::function<void(const QString &title)> showMainWindow;
};

// Everything between a successful login and the main window: the account's folders, the test/live memory
// of this PC, the code tables and the organisation database.
class Workspace {
public:
    Workspace(SessionState &session, ConfigStore &config, Database &db, Prompt &prompt, AppControl &appControl)
        : m_session(session), m_config(config), m_db(db), m_prompt(prompt), m_appControl(appControl)
    {
    }

    // Ends the program when the login ID or a head office's organisation code cannot be a folder name (no
    // folder is made), or when the organisation database is missing; the main window is then never shown.
    void SetupWorkspace(const WorkspaceWindows &windows);

    // What every login does to this PC before anything else touches the working folders: a head office's
    // folders and the sibling program's values, then the test/live memory with its clean-up. The unattended
    // receive runs it too: a receive that skipped it would leave the switch to the next login, which would
    // then take the files just received for test files.
    void prepareLocalState();

    // Remembers whether the account is in test or live; the first live login after a test one empties the
    // working folders of the test files (EB15 and EB16 keep theirs).
    void UpdateProgramStatus();
    bool FindOrgDatabase();

    static QString BankCodeSetFor(const QString &runProgram);
    static QString MainWindowTitle(const SessionState &session);
    static QString missingOrgDatabaseMessage();

    // Empty when the login ID (and a head office's organisation code) can be folder names; otherwise the
    // message that refuses them.
    QString pathPieceRefusal() const;

private:
    void createHeadOfficeFolders();
    // Records the test/live state; a failure is shown to the user with its reason.
    bool keepProgramStatus(const QString &status);

    SessionState &m_session;
    ConfigStore &m_config;
    Database &m_db;
    Prompt &m_prompt;
    AppControl &m_appControl;
};

// The working folder and the organisation code, where the sibling program looks for them. The result is
// the first failed write, if any.
WriteResult WriteLedraRegistry(ConfigStore &config, const SessionState &session);

}  // namespace norva
