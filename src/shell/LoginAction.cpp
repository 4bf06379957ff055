/*
 * Checks the typed ID and password, runs the account check and records the login in the session.
 * saveLogin writes the ID that the last successful run accepted; before any success that ID is
 * empty.
 */
#include "shell/LoginAction.h"

#include "platform/Prompt.h"
#include "platform/RegistryStore.h"
#include "platform/TextCodec.h"
#include "shell/AccountCheck.h"
#include "config/ConfigStore.h"
#include "config/SavedText.h"
#include "config/SessionState.h"

namespace norva {

LoginOutcome LoginAction::run(const QString &idText, const QString &passwordText,
                              const std::optional<NoticeRow> &newestNotice)
{
    // Both are trimmed, and the password is stored in the session in its trimmed form.
    const QString id = idText.trimmed();
    const QString password = passwordText.trimmed();
    if (id.isEmpty()) {
        m_prompt.inform(emptyIdMessage());
        return {false, LoginOutcome::Focus::Id};
    }
    if (password.isEmpty()) {
        m_prompt.inform(emptyPasswordMessage());
        return {false, LoginOutcome::Focus::Password};
    }

    if (const QString refusal = LoginTextRefusal(id, password); !refusal.isEmpty()) {
        m_prompt.inform(refusal);
        // Focus goes to the box that failed, checking the ID first to follow LoginTextRefusal's
        // order.
        return {false, TextCodec::cp949().canCarry(id) ? LoginOutcome::Focus::Password : LoginOutcome::Focus::Id};
    }

    const LoginResult result = CheckAccount(m_db, m_session, id, password);
    // Cleared before the result is read, so a failed attempt after an earlier success leaves the
    // session logged out.
    m_session.LoggedIn = false;
    if (result != LoginResult::Success) {
        m_prompt.inform(LoginResultMessage(result));
        // A failure keeps the typed, trimmed ID, although CheckAccount may already have written
        // other account fields. The default outcome asks for no focus.
        m_session.LoginId = id;
        return {};
    }
    // LoginId is the ID as the account's row holds it (CheckAccount), which the next start offers too.
    m_loggedInId = m_session.LoginId;
    m_session.LoggedIn = true;
    if (newestNotice)
        m_session.NoticeKey = newestNotice->subject + QStringLiteral("[S]") + newestNotice->uid;
    m_session.LoginPassword = password;
    return {true, LoginOutcome::Focus::None};
}

void LoginAction::saveLogin()
{
    ConfigStore::reportWrite(m_prompt, m_settings.save(QStringLiteral("norvafilemanager"), QStringLiteral("saveid"),
                                                       QStringLiteral("id"), EncodeSavedText(m_loggedInId)));
}

}  // namespace norva
