/*
 * Runs the event loop for the program's logic, and ends the process after calling the before-exit
 * hook that Application sets.
 */
#include "app/QtAppControl.h"

#include "platform/EventLoopWait.h"

#include <QCoreApplication>

#include <cstdlib>

namespace norva {

void QtAppControl::pumpEvents()
{
    QCoreApplication::processEvents();
}

void QtAppControl::pumpEventsHoldingInput()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtAppControl::wait(int milliseconds)
{
    waitRunningEvents(milliseconds);
}

void QtAppControl::endProgramNow()
{
    // The hook is optional; without one, the process exits at once.
    if (m_beforeExit)
        m_beforeExit();
    std::exit(0);
}

}  // namespace norva
