/*
 * Decides whether the newest notice pops up after a login, and records a "do not show again"
 * choice. The boardkey setting holds the number of the single notice last dismissed.
 */
#include "shell/NoticeBoard.h"

#include "platform/RegistryStore.h"
#include "shell/UserSettingsSection.h"

#include <QStringList>

namespace norva {
namespace {

const QString kBoardKey = QStringLiteral("boardkey");

}  // namespace

QString NoticePageUrl(const QString &webHost, const QString &number)
{
    return webHost + QStringLiteral("/oru_board/notice_pms.php?no=") + number;
}

std::optional<NoticeToShow> NewestNoticePopup(const QString &newestNumber, const QString &noticeKey,
                                              const UserSettings &settings)
{
    if (newestNumber.isEmpty())
        return std::nullopt;
    // Defaults to "0". Both sides are trimmed, so a saved "42" hides a newest number of "42 ".
    const QString dismissed = settings.value(programSettingsTitle(), programSettingsSection(), kBoardKey, QStringLiteral("0")).trimmed();
    if (dismissed == newestNumber.trimmed())
        return std::nullopt;
    // QStringList::value returns an empty string for a missing part, so a key without "[S]" gives
    // an empty number.
    const QStringList parts = noticeKey.split(QStringLiteral("[S]"));
    return NoticeToShow{parts.value(0), parts.value(1)};
}

WriteResult RememberNoticeChoice(UserSettings &settings, bool doNotShowAgain, qint32 number)
{
    if (!doNotShowAgain)
        return {};
    // The new number overwrites the old one, so only the most recently dismissed notice stays
    // hidden.
    return settings.save(programSettingsTitle(), programSettingsSection(), kBoardKey, QString::number(number));
}

}  // namespace norva
