#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace norva {

class Database;

// Vanished: the run's row is gone (an administrator's re-send elsewhere deletes the earlier run), so there is
// no verdict to wait for.
enum class RelayVerdict { Waiting, Failed, Completed, Vanished };

// The relay's state of a run as the waiting window reads it: '1' still waiting; 3, 4 and 9 refused;
// anything else (5 is success) completed.
RelayVerdict relayVerdictOf(const QString &stat);
// What the user is told of a verdict on the file (EB + type + date) whose run was watched.
QString relayVerdictMessage(RelayVerdict verdict, const QString &fileName);
// Why the window stays open while the relay may still answer within the minute its panel promises.
QString relayWaitCloseRefusal();
// Told when the user leaves the wait after that minute: the run stays handed over.
QString relayHandedOverMessage(const QString &fileName);

// How the relay window waits. The relay needs no quicker questions than one a second; the panel promises an
// answer within a minute, after which the user may leave the wait (the run stays with the relay either way).
struct RelayWaitPace {
    using Clock = std::function<std::chrono::milliseconds()>;  // a clock that only goes forward
    static std::chrono::milliseconds steadyNow();

    std::chrono::milliseconds poll{std::chrono::seconds(1)};
    std::chrono::milliseconds leaveAfter{std::chrono::minutes(1)};
    Clock now = steadyNow;
};

// The waiting state of the relay window: the animation frame, and the run it polls on timer ticks.
class RelayWatch {
public:
    explicit RelayWatch(RelayWaitPace pace = {}) : m_pace(std::move(pace)) {}

    // Starts a wait for the run of a file (0: a wait with no run to follow); its minute starts now.
    void watch(qint64 runIndex, const QString &fileName = {});
    qint64 watchedRunIndex() const { return WatchedRunIndex; }
    const QString &watchedFile() const { return m_fileName; }
    // Whether the user may leave the wait: no run is followed, or the promised minute is over.
    bool mayLeave() const;

    struct Tick {
        int image = 1;  // 1-based image of the animation to show
        RelayVerdict verdict = RelayVerdict::Waiting;
    };
    // One tick: advances the animation over imageCount images, and polls the watched run once a poll
    // interval has passed since the wait began or since the last poll.
    Tick tick(Database &db, int imageCount);

private:
    RelayWaitPace m_pace;
    qint64 WatchedRunIndex = 0;
    QString m_fileName;
    int AnimationFrame = 0;
    std::chrono::milliseconds m_started{};
    std::chrono::milliseconds m_lastPoll{};
};

}  // namespace norva
