/*
 * Runs a local event loop that a precise single-shot timer quits, blocking the caller for the time
 * given.
 */
#include "platform/EventLoopWait.h"

#include <QEventLoop>
#include <QTimer>

namespace norva {

void waitRunningEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace norva
