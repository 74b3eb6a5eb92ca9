// The check a running script makes after every repeat iteration and at
// every handler call: whether it is to stop. A test of the signal flags and
// a count: a terminate request is taken up at once; otherwise the abort key
// is read (which may read the display's events) only when its poll interval
// has passed since it was last read. The display layer reads the key
// (readAbortKey, in display/LRDisplay.cpp).
#pragma once

#include <cstdint>

#include "core/LRInputState.h"
#include "core/LRStateList.h"

#define LR_ABORT_CHECK_STATE_LIST(X)                                                               \
    X(uint32_t, LRabortcountdown, 1)                                                               \
    X(int64_t, LRlastabortpoll, 0)

// LRabortcountdown is the checks left before the clock is read;
// LRlastabortpoll the steady clock's time of the last read of the key, in
// nanoseconds.
LR_STATE_STRUCT(LRAbortCheckState, LR_ABORT_CHECK_STATE_LIST)
extern LRAbortCheckState &LRabortcheck; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRabortcheck
LR_ABORT_CHECK_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

// Whether the running script is to stop at once, as the display answers:
// with an interface the keyboard is scanned, without one only the interrupt
// flag counts. A terminate request is taken up here.
bool readAbortKey();

// The count alone, for a call, which sees the signal flags through the
// call gate: true when the count ran out (abortCheckDue then answers).
inline bool abortPollDue()
{
    return --LRabortcountdown == 0;
}

// abortRequested's answer once a signal flag is up or the count ran out.
bool abortCheckDue();

inline bool abortRequested()
{
    if ((LRinterrupt | LRshutdownrequest) == 0 && !abortPollDue())
        return false;
    return abortCheckDue();
}
