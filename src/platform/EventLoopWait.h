#pragma once

namespace norva {

// Waits `milliseconds` while the calling thread's events run: windows keep painting, timers keep firing and
// input is delivered (a window that waits must make its own controls inert meanwhile).
void waitRunningEvents(int milliseconds);

}  // namespace norva
