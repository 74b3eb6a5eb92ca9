#include "display/LRDisplay.h"

#include <cerrno>
#include <cmath>
#include <ctime>

#include "core/LRGlobals.h"

bool LRDisplay::wait(double seconds, bool, bool)
{
    // Nothing arrives without an interface: sleep out the time, waking
    // early when a signal comes in.
    if (seconds > 0.0 && !LRinterrupt && !LRquitting) {
        timespec ts;
        ts.tv_sec = time_t(seconds);
        ts.tv_nsec = long((seconds - std::floor(seconds)) * 1e9);
        nanosleep(&ts, nullptr);
    }
    return LRinterrupt != 0;
}

bool LRDisplay::checkAbortKey()
{
    return LRinterrupt != 0;
}

void LRDisplay::deliverSignals()
{
    // The counts stay until messages with parameters can be sent.
}
