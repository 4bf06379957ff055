/*
 * Turns the relay's stat column into a verdict and paces the waiting window. watch() records the
 * run and starts its minute, and mayLeave() compares the elapsed clock time against leaveAfter.
 * tick() advances the animation frame on every call but queries rlay.filerun only once a poll
 * interval has passed since the last query, so a fast UI timer costs at most one query per
 * interval. All time comes from the pace's clock, which can be swapped for a fake one.
 */
#include "relay/RelayWatch.h"

#include "db/Database.h"

namespace norva {

RelayVerdict relayVerdictOf(const QString &stat)
{
    // Trimmed first, so a padded value such as "1 " still counts as waiting. Anything not listed,
    // including an empty value, falls through to Completed.
    const QString state = stat.trimmed();
    if (state == QStringLiteral("1"))
        return RelayVerdict::Waiting;
    // 4 is a refusal like 3 and 9: the list shows it as "전송불가", so the user must not read "완료".
    if (state == QStringLiteral("3") || state == QStringLiteral("4") || state == QStringLiteral("9"))
        return RelayVerdict::Failed;
    return RelayVerdict::Completed;
}

QString relayVerdictMessage(RelayVerdict verdict, const QString &fileName)
{
    switch (verdict) {
    case RelayVerdict::Failed:
        return QStringLiteral("파일전송을 실패 하였습니다. 처리불가능한 파일입니다.\r\n\r\n1599-0101으로 연락바랍니다.");
    case RelayVerdict::Vanished:
        return u'[' + fileName +
               QStringLiteral("] 파일의 전송 작업이 중계서버에 더 이상 없습니다. 다른 PC에서 재전송하며 지웠을 수 "
                              "있습니다.\n확인을 누르면 목록을 새로 읽습니다. 전송 대상 목록에 있으면 다시 전송하시고, 어느 "
                              "목록에도 없으면 다른 곳에서 전송한 것입니다. 궁금한 점은 1599-0101 로 연락바랍니다.");
    default:
        return QStringLiteral("파일전송을 완료 하였습니다.");
    }
}

QString relayWaitCloseRefusal()
{
    return QStringLiteral("중계서버에서 파일을 처리하고 있어 아직 창을 닫을 수 없습니다.\n송신작업은 최대 1분이 "
                          "소요됩니다. 1분이 지나면 닫을 수 있으며, 닫아도 전송한 파일은 그대로 처리됩니다.");
}

QString relayHandedOverMessage(const QString &fileName)
{
    return u'[' + fileName +
           QStringLiteral("] 파일은 중계서버로 넘겨져 처리를 기다리고 있습니다.\n처리를 기다리는 파일과 전송을 마친 "
                          "파일은 어느 목록에도 나오지 않으므로, 지금은 목록으로 결과를 알 수 없습니다. 잠시 후 이 화면을 "
                          "다시 열어 아래 목록에 오류내역과 함께 나오는지 확인하시고, 결과를 꼭 확인하셔야 하면 "
                          "1599-0101 로 연락바랍니다.");
}

std::chrono::milliseconds RelayWaitPace::steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void RelayWatch::watch(qint64 runIndex, const QString &fileName)
{
    WatchedRunIndex = runIndex;
    m_fileName = fileName;
    m_started = m_lastPoll = m_pace.now();
}

bool RelayWatch::mayLeave() const
{
    // A wait on run 0 may be left at once. Otherwise, with the default one-minute leaveAfter, a
    // wait started at 5000 ms may be left from 65000 ms on.
    return WatchedRunIndex == 0 || m_pace.now() - m_started >= m_pace.leaveAfter;
}

RelayWatch::Tick RelayWatch::tick(Database &db, int imageCount)
{
    Tick tick;
    // AnimationFrame is the image to show next, cycling through 1..imageCount. With 12 images,
    // frame 12 is shown, reset to 0, then incremented to 1 for the next tick. The zero check
    // covers the first tick after construction.
    if (AnimationFrame == 0)
        AnimationFrame = 1;
    tick.image = AnimationFrame;
    if (AnimationFrame == imageCount)
        AnimationFrame = 0;
    ++AnimationFrame;
    const std::chrono::milliseconds now = m_pace.now();
    // m_lastPoll is set by watch(), so the first query comes one poll interval after the wait
    // began, not at once.
    if (WatchedRunIndex == 0 || now - m_lastPoll < m_pace.poll)
        return tick;
    m_lastPoll = now;
    const ResultSet run =
        db.DbQuery(QStringLiteral("select stat from rlay.filerun where inx=") + QString::number(WatchedRunIndex));
    // A missing row means the run was deleted, which is reported as Vanished rather than read as
    // still waiting.
    tick.verdict = run.rowCount() == 0 ? RelayVerdict::Vanished : relayVerdictOf(run.field(0).text());
    return tick;
}

}  // namespace norva
