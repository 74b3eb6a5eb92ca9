#include "script/LRAbortCheck.h"

#include <chrono>

namespace {

// The abort checks between two looks at the clock, and the least time
// between two reads of the abort key.
constexpr uint32_t kAbortChecksPerClockRead = 1024;
constexpr int64_t kAbortPollNanoseconds = 50'000'000;

bool pollAbortKey()
{
    LRabortcountdown = kAbortChecksPerClockRead;
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
    if (now - LRlastabortpoll < kAbortPollNanoseconds)
        return false;
    LRlastabortpoll = now;
    return readAbortKey();
}

} // namespace

bool abortCheckDue()
{
    if (LRabortcountdown == 0)
        return pollAbortKey();
    if (LRinterrupt != 0)
        return true;
    return LRshutdownrequest != 0 && readAbortKey();
}
