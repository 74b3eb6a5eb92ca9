// Input as the engine last saw it: the modifier keys and mouse buttons of
// the last event, and the flags and counts signal handlers leave for the
// event loop and the running script. The members are read everywhere
// through their engine-wide names, and changed only through the operations
// below.
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>

#include "core/LRStateList.h"

#define LR_INPUT_STATE_LIST(X)                                                                     \
    X(uint8_t, LRmodifiers, 0)                                                                     \
    X(uint16_t, LRmousebuttons, 0)                                                                 \
    X(volatile sig_atomic_t, LRinterrupt, 0)                                                       \
    X(volatile sig_atomic_t, LRshutdownrequest, 0)                                                 \
    X(std::atomic<int>, LRsignalusr1, 0)                                                           \
    X(std::atomic<int>, LRsignalusr2, 0)

// LRmodifiers: 1 shift, 2 command, 4 option, 8 control, 0x80 caps lock;
// LRmousebuttons: bit n-1 while button n is down. LRsignalusr1 and
// LRsignalusr2 count the SIGUSR1 and SIGUSR2 not yet delivered: the handler
// adds and the engine's thread takes away, both atomically, so no signal is
// lost.
LR_STATE_STRUCT(LRInputValues, LR_INPUT_STATE_LIST)

class LRInputState : public LRStatePart<LRInputValues> {
public:
    // What the event being handled holds down.
    void setModifiers(uint8_t modifiers) { held.LRmodifiers = modifiers; }
    void setMouseButtons(uint16_t buttons) { held.LRmousebuttons = buttons; }
    // Button n (from 1) alone is down.
    void pressMouseButton(unsigned button) { held.LRmousebuttons = uint16_t(1u << (button - 1)); }
    void releaseMouseButtons() { held.LRmousebuttons = 0; }

    // The interrupt and terminate requests; the raise operations are safe
    // in a signal handler.
    void setInterrupt(bool on) { held.LRinterrupt = on; }
    void setShutdownRequest(bool on) { held.LRshutdownrequest = on; }
    void raiseInterrupt() { held.LRinterrupt = 1; }
    void raiseShutdownRequest() { held.LRshutdownrequest = 1; }

    // A SIGUSR1 (which 1) or SIGUSR2 (2) arrived: safe in a signal handler.
    void countUserSignal(int which) { userSignals(which).fetch_add(1); }
    // Takes one signal of the kind counted; false when none is left.
    bool takeUserSignal(int which)
    {
        std::atomic<int> &count = userSignals(which);
        if (count.load() <= 0)
            return false;
        count.fetch_sub(1);
        return true;
    }

private:
    std::atomic<int> &userSignals(int which) { return which == 1 ? held.LRsignalusr1 : held.LRsignalusr2; }
};

extern LRInputState &LRinputstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRinputstate
LR_INPUT_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE
