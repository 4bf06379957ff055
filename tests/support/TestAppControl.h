#pragma once

#include "platform/AppControl.h"

#include <QCoreApplication>
#include <QList>

namespace norva::test {

// Thrown where the program would have ended; not a std::exception, so no handler of the program
// under test can swallow it.
struct ProgramEnded {};

class TestAppControl final : public AppControl {
public:
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void wait(int milliseconds) override { waits.append(milliseconds); }

    QList<int> waits;

protected:
    [[noreturn]] void endProgramNow() override { throw ProgramEnded{}; }
};

}  // namespace norva::test
