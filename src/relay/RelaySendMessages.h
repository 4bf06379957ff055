#pragma once

#include <QString>

namespace norva::relayText {

// What the relay send tells the user. fileName is the list's name of the file (EB + type + YYMMDD).
QString nothingChecked();
QString alreadySent();
// Yes deletes the earlier run, so the file is named and No is the default.
QString resendQuestion(const QString &fileName);
QString beingSent(const QString &fileName);

// The connection broke while the file was being sent. Whether the run was written is known only after
// looking: these say what was found and what the user does next.
QString sentDespiteLostConnection(const QString &fileName);
QString notSentAfterLostConnection(const QString &fileName);
// No server answers any more: nothing can be looked up, and the program cannot go on.
QString unknownAfterLostConnection(const QString &fileName);

}  // namespace norva::relayText
