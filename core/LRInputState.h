// Input as the engine last saw it: the modifier keys and mouse buttons of
// the last event, and the flags and counts signal handlers leave for the
// event loop and the running script.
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
LR_STATE_STRUCT(LRInputState, LR_INPUT_STATE_LIST)
extern LRInputState &LRinputstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRinputstate
LR_INPUT_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE
