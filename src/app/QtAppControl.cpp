#include "app/QtAppControl.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>

namespace norva {

void QtAppControl::pumpEvents()
{
    QCoreApplication::processEvents();
}

void QtAppControl::wait(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtAppControl::endProgramNow()
{
    if (m_beforeExit)
        m_beforeExit();
    std::exit(0);
}

}  // namespace norva
