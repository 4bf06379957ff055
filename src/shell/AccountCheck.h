#pragma once

#include <QString>

namespace norva {

class Database;
struct SessionState;

// The outcome of the account check; every refusal has its message.
enum class LoginResult : qint16 {
    Success = 0,
    UnknownId = 1,
    WrongPassword = 2,
    NotInUse = 3,
    HeadOfficeUnusable = 4,
    HeadOfficeInTest = 5,
    AgencyWithoutBranch = 6,
};

QString LoginResultMessage(LoginResult result);

// The select column of the head office's add-in password, read at login and again before a transmission.
QString AddinPasswordColumn();

// Why an ID or password cannot be sent to the server as typed (a character CP949 lacks), or empty.
QString LoginTextRefusal(const QString &id, const QString &password);

// Checks an ID and password against the head-office, branch and agency accounts (a head office wins when
// an ID is in several tables) and fills the account's fields of the session; on success LoginId is the ID
// as the account's row holds it.
LoginResult CheckAccount(Database &db, SessionState &session, const QString &id, const QString &password);

}  // namespace norva
