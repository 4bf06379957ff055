#pragma once

#include "platform/SafeWrite.h"

#include <QString>

#include <optional>

namespace norva {

class UserSettings;

// The address of a notice's page on the notice-board web host.
QString NoticePageUrl(const QString &webHost, const QString &number);

struct NoticeToShow {
    QString subject;
    QString number;
};

// The newest notice pops up after a login unless the user asked not to see that notice again.
// newestNumber is the number of the first row of the notice list; noticeKey is SessionState::NoticeKey.
std::optional<NoticeToShow> NewestNoticePopup(const QString &newestNumber, const QString &noticeKey,
                                              const UserSettings &settings);

// When the notice window closes with "다음에 표시 않함." ticked, that notice stays away from now on.
WriteResult RememberNoticeChoice(UserSettings &settings, bool doNotShowAgain, qint32 number);

}  // namespace norva
