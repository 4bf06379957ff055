#pragma once

#include "platform/AppControl.h"

#include <functional>

namespace norva {

class QtAppControl final : public AppControl {
public:
    // Runs before the process ends (closing the central connection).
    void setBeforeExit(std::function<void()> beforeExit) { m_beforeExit = std::move(beforeExit); }

    void pumpEvents() override;
    void pumpEventsHoldingInput() override;
    void wait(int milliseconds) override;

protected:
    [[noreturn]] void endProgramNow() override;

private:
    std::function<void()> m_beforeExit;
};

}  // namespace norva
