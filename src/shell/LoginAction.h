#pragma once

#include "shell/NoticeList.h"

#include <QString>

#include <optional>

namespace norva {

class Database;
class Prompt;
class UserSettings;
struct SessionState;

// What the login window does after a login attempt.
struct LoginOutcome {
    enum class Focus { None, Id, Password };
    bool loggedIn = false;
    Focus focus = Focus::None;  // the box that needs the user's input
};

// The login action behind the login button and the Enter key of the password box, and the saving of the
// ID when the login window closes after a login.
class LoginAction {
public:
    LoginAction(Database &db, SessionState &session, Prompt &prompt, UserSettings &settings)
        : m_db(db), m_session(session), m_prompt(prompt), m_settings(settings)
    {
    }

    // newestNotice is the first row of the notice list, when there is one.
    LoginOutcome run(const QString &idText, const QString &passwordText, const std::optional<NoticeRow> &newestNotice);

    // Keeps the ID of the successful login for the next start. The password is never kept: its encoding
    // is reversible, so it would be a secret in the clear. A failed write is shown with its reason.
    void saveLogin();

    static QString emptyIdMessage() { return QStringLiteral("로그인 아이디를 입력하십시오."); }
    static QString emptyPasswordMessage() { return QStringLiteral("로그인 비밀번호를 입력하십시오."); }

private:
    Database &m_db;
    SessionState &m_session;
    Prompt &m_prompt;
    UserSettings &m_settings;
    QString m_loggedInId;
};

}  // namespace norva
