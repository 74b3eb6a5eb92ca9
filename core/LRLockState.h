// The locks and error state of the running script, reset after every event
// and saved around nested script runs.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRCard;
class LRObject;

#define LR_LOCK_STATE_LIST(X)                                                                      \
    X(int16_t, LRlockscreen, 0)                                                                    \
    X(int16_t, LRsuppresserrors, 0)                                                                \
    X(uint8_t, LRcursorchanged, 0)                                                                 \
    X(uint8_t, LRlockerrors, 0)                                                                    \
    X(uint8_t, LRlockmessages, 0)                                                                  \
    X(uint8_t, LRlockmoves, 0)                                                                     \
    X(uint8_t, LRlockrecent, 0)                                                                    \
    X(uint8_t, LRabortrequested, 0)                                                                \
    X(int16_t, LRdragspeed, 0)                                                                     \
    X(LRCard *, LRdynamiccard, nullptr)                                                            \
    X(LRObject *, LRerrorobject, nullptr)                                                          \
    X(LRObject *, LRerrordialogtarget, nullptr)                                                    \
    X(uint8_t, LRexittop, 0)                                                                       \
    X(uint8_t, LRlockcursor, 0)                                                                    \
    X(uint16_t, LRcursor, 0)                                                                       \
    X(uint8_t, LRlockmenus, 0)                                                                     \
    X(uint8_t, LRhidehandles, 0)

// The objects are only pointed at: reset forgets them.
LR_STATE_STRUCT(LRLockState, LR_LOCK_STATE_LIST)
extern LRLockState &LRlockstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRlockstate
LR_LOCK_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE
