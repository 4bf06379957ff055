#pragma once

#include "platform/AppControl.h"
#include "platform/EventLoopWait.h"

#include <QCoreApplication>
#include <QList>

#include <optional>

namespace norva::test {

// Thrown where the program would have ended; not a std::exception, so no handler of the program
// under test can swallow it.
struct ProgramEnded {};

class TestAppControl final : public AppControl {
public:
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void pumpEventsHoldingInput() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    // Records each wait. With `realWait` set, each also runs the program's own wait for that many
    // milliseconds (a real wait, shortened), so that clicks and keys reach the window as a user's would.
    void wait(int milliseconds) override
    {
        waits.append(milliseconds);
        if (realWait)
            waitRunningEvents(*realWait);
    }

    QList<int> waits;
    std::optional<int> realWait;

protected:
    [[noreturn]] void endProgramNow() override { throw ProgramEnded{}; }
};

}  // namespace norva::test
