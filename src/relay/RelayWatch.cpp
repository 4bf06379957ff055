#include "relay/RelayWatch.h"

#include "db/Database.h"

namespace norva {

RelayVerdict relayVerdictOf(const QString &stat)
{
    const QString state = stat.trimmed();
    if (state == QStringLiteral("1"))
        return RelayVerdict::Waiting;
    // 4 is a refusal like 3 and 9: the list shows it as "전송불가", so the user must not read "완료".
    if (state == QStringLiteral("3") || state == QStringLiteral("4") || state == QStringLiteral("9"))
        return RelayVerdict::Failed;
    return RelayVerdict::Completed;
}

QString relayVerdictMessage(RelayVerdict verdict)
{
    if (verdict == RelayVerdict::Failed)
        return QStringLiteral("파일전송을 실패 하였습니다. 처리불가능한 파일입니다.\r\n\r\n1599-0101으로 연락바랍니다.");
    return QStringLiteral("파일전송을 완료 하였습니다.");
}

RelayWatch::Tick RelayWatch::tick(Database &db, int imageCount)
{
    Tick tick;
    if (AnimationFrame == 0)
        AnimationFrame = 1;
    tick.image = AnimationFrame;
    if (AnimationFrame == imageCount)
        AnimationFrame = 0;
    ++AnimationFrame;
    if (WatchedRunIndex != 0 && AnimationFrame >= 2) {
        const ResultSet run =
            db.DbQuery(QStringLiteral("select stat from rlay.filerun where inx=") + QString::number(WatchedRunIndex));
        tick.verdict = relayVerdictOf(run.field(0).text());
    }
    return tick;
}

}  // namespace norva
