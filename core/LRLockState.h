// The locks and error state of the running script, reset after every event.
// Its per-event part, the interpreter state, is saved and restored by copy
// around nested script runs. The members are read everywhere through their
// engine-wide names, and changed only through the operations below.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRCard;
class LRObject;

// What every event starts from, saved around nested script runs.
#define LR_INTERPRETER_STATE_LIST(X)                                                               \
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
    X(uint8_t, LRexittop, 0)

// What an event leaves for the screen, kept by nested runs.
#define LR_SCREEN_LOCK_STATE_LIST(X)                                                               \
    X(uint8_t, LRlockcursor, 0)                                                                    \
    X(uint16_t, LRcursor, 0)                                                                       \
    X(uint8_t, LRlockmenus, 0)                                                                     \
    X(uint8_t, LRhidehandles, 0)

// The objects are only pointed at: reset forgets them.
LR_STATE_STRUCT(LRInterpreterState, LR_INTERPRETER_STATE_LIST)
LR_STATE_STRUCT(LRScreenLocks, LR_SCREEN_LOCK_STATE_LIST)

class LRLockState {
public:
    const LRInterpreterState &event() const { return perEvent; }
    const LRScreenLocks &screen() const { return screenLocks; }
    void reset()
    {
        perEvent.reset();
        screenLocks.reset();
    }
    bool operator==(const LRLockState &) const = default;

    // The per-event part, for a nested run to restore; saving it forgets
    // that the cursor changed.
    LRInterpreterState saveEvent()
    {
        LRInterpreterState saved = perEvent;
        perEvent.LRcursorchanged = 0;
        return saved;
    }
    void restoreEvent(const LRInterpreterState &saved) { perEvent = saved; }
    // What every event ends with: the locks and the error state but the
    // screen lock, the changed cursor and the error object go back.
    void endEvent()
    {
        LRInterpreterState ended;
        ended.LRlockscreen = perEvent.LRlockscreen;
        ended.LRcursorchanged = perEvent.LRcursorchanged;
        ended.LRerrorobject = perEvent.LRerrorobject;
        perEvent = ended;
    }

    void lockScreen()
    {
        if (perEvent.LRlockscreen < INT16_MAX)
            perEvent.LRlockscreen++;
    }
    // Answers whether this unlocked the screen. A lock cleared in between
    // (a go to a window of another mode, the end of an event) leaves
    // nothing to count down: the count never goes below zero.
    bool unlockScreen() { return perEvent.LRlockscreen > 0 && --perEvent.LRlockscreen == 0; }
    void clearScreenLock() { perEvent.LRlockscreen = 0; }
    void suppressErrors() { perEvent.LRsuppresserrors++; }
    void allowErrors() { perEvent.LRsuppresserrors--; }
    void setSuppressedErrors(int16_t depth) { perEvent.LRsuppresserrors = depth; }
    void setCursorChanged(bool changed) { perEvent.LRcursorchanged = changed; }
    void lockErrors(bool on = true) { perEvent.LRlockerrors = on; }
    void lockMessages(bool on = true) { perEvent.LRlockmessages = on; }
    void unlockMessages() { perEvent.LRlockmessages = 0; }
    void lockMoves(bool on = true) { perEvent.LRlockmoves = on; }
    void lockRecent(bool on = true) { perEvent.LRlockrecent = on; }
    void requestAbort(bool on = true) { perEvent.LRabortrequested = on; }
    void setDragSpeed(int16_t speed) { perEvent.LRdragspeed = speed; }
    void setDynamicCard(LRCard *card) { perEvent.LRdynamiccard = card; }
    void setErrorObject(LRObject *object) { perEvent.LRerrorobject = object; }
    void setErrorDialogTarget(LRObject *object) { perEvent.LRerrordialogtarget = object; }
    void setExitTop(bool on) { perEvent.LRexittop = on; }

    void lockCursor(bool on = true) { screenLocks.LRlockcursor = on; }
    void setCursor(uint16_t cursor) { screenLocks.LRcursor = cursor; }
    void lockMenus(bool on = true) { screenLocks.LRlockmenus = on; }
    void hideHandles(bool on = true) { screenLocks.LRhidehandles = on; }

private:
    LRInterpreterState perEvent;
    LRScreenLocks screenLocks;
};

extern LRLockState &LRlockstate; // a part of the engine state (engine/LREngineState.h)

// The engine-wide names, to read.
#define LR_INTERPRETER_STATE_NAME(type, name, value)                                               \
    inline type const &name = LRlockstate.event().name;
#define LR_SCREEN_LOCK_STATE_NAME(type, name, value)                                               \
    inline type const &name = LRlockstate.screen().name;
LR_INTERPRETER_STATE_LIST(LR_INTERPRETER_STATE_NAME)
LR_SCREEN_LOCK_STATE_LIST(LR_SCREEN_LOCK_STATE_NAME)
#undef LR_INTERPRETER_STATE_NAME
#undef LR_SCREEN_LOCK_STATE_NAME
