#pragma once

#include <QString>

namespace norva {

class Database;

enum class RelayVerdict { Waiting, Failed, Completed };

// The relay's state of a run as the waiting window reads it: '1' still waiting; 3, 4 and 9 refused;
// anything else (5 is success) completed.
RelayVerdict relayVerdictOf(const QString &stat);
QString relayVerdictMessage(RelayVerdict verdict);

// The waiting state of the relay window: the animation frame and the run it polls on each timer tick.
class RelayWatch {
public:
    void watch(qint64 runIndex) { WatchedRunIndex = runIndex; }
    qint64 watchedRunIndex() const { return WatchedRunIndex; }

    struct Tick {
        int image = 1;  // 1-based image of the animation to show
        RelayVerdict verdict = RelayVerdict::Waiting;
    };
    // One tick: advances the animation over imageCount images, and polls the watched run except on the
    // tick that wraps the animation round.
    Tick tick(Database &db, int imageCount);

private:
    qint64 WatchedRunIndex = 0;
    int AnimationFrame = 0;
};

}  // namespace norva
