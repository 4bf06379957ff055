#pragma once

#include <cstdlib>

namespace norva {

// What logic may ask of the running application.
class AppControl {
public:
    virtual ~AppControl() = default;
    // Lets pending window events run (repaints, clicks queued while a step was busy).
    virtual void pumpEvents() = 0;
    // Lets windows paint and timers run while a step works; the user's clicks and keys wait until events
    // run in full again, so nothing can start a second step meanwhile.
    virtual void pumpEventsHoldingInput() = 0;
    // A fixed wait; the application's windows keep painting and taking input meanwhile, so a window that
    // waits keeps its controls inert while it works.
    virtual void wait(int milliseconds) = 0;
    // Ends the program: closes the central connection and never returns.
    [[noreturn]] void endProgram()
    {
        endProgramNow();
        std::abort();  // endProgramNow never returns; this only tells the compiler so
    }

protected:
    // Must not return: it ends the process (or, under test, throws).
    virtual void endProgramNow() = 0;
};

}  // namespace norva
