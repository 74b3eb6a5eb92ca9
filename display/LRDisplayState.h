// The display's event state: how deep waits nest, where and when the last
// click and event were, a pending interrupt, the speeds of moving objects,
// and the cursor made from an image.
#pragma once

#include <array>
#include <cstdint>

#include "core/LRStateList.h"

class LRStack;

// The engine's cursors: entry 0 a spare, 1-28 the cursors the cursor
// numbers name (16-23 the frames of the busy cursor).
constexpr uint16_t LR_CURSOR_COUNT = 29;
using LRCursorTable = std::array<void *, LR_CURSOR_COUNT>;

#define LR_DISPLAY_STATE_LIST(X)                                                                   \
    X(LRCursorTable, LRcursors, LRCursorTable{})                                                   \
    X(uint16_t, LRwaitdepth, 0)                                                                    \
    X(int16_t, LRclickx, 0)                                                                        \
    X(int16_t, LRclicky, 0)                                                                        \
    X(uint32_t, LReventtime, 0)                                                                    \
    X(bool, LRinterruptrequested, false)                                                           \
    X(uint16_t, LRmovespeed, 200)                                                                  \
    X(uint16_t, LRsyncrate, 9)                                                                     \
    X(void *, LRimagecursor, nullptr)                                                              \
    X(int16_t, LRmousex, 0)                                                                        \
    X(int16_t, LRmousey, 0)                                                                        \
    X(LRStack *, LRclickstack, nullptr)

// LRwaitdepth counts the waits of the display that run inside one another;
// LRclickx and LRclicky are the point of the last click, in the coordinates
// of the window it hit; LReventtime the time of the last window-system event
// in milliseconds; LRinterruptrequested is set by the abort-key check when an
// interrupt is asked while the running script may not be aborted;
// LRcursors are made and freed by the display: reset forgets them.
// LRmovespeed and LRsyncrate are read by the queue and moving objects;
// LRimagecursor is the cursor made from an image for the cursor property
// (reset forgets it without freeing it); LRmousex and LRmousey are the
// mouse position of the last event in the window under the mouse, kept by
// the window code as events come, and LRclickstack the stack of the last
// click (reset forgets it).
LR_STATE_STRUCT(LRDisplayValues, LR_DISPLAY_STATE_LIST)

class LRDisplayState : public LRStatePart<LRDisplayValues> {
public:
    void setCursor(uint16_t number, void *cursor) { held.LRcursors[number] = cursor; }
    void setImageCursor(void *cursor) { held.LRimagecursor = cursor; }

    void enterWait() { held.LRwaitdepth++; }
    void leaveWait() { held.LRwaitdepth--; }
    void setEventTime(uint32_t time) { held.LReventtime = time; }
    // The abort key pressed where the script may not be aborted, or the
    // request taken up.
    void requestInterrupt(bool on = true) { held.LRinterruptrequested = on; }

    void moveMouse(int16_t x, int16_t y)
    {
        held.LRmousex = x;
        held.LRmousey = y;
    }
    void setClickPoint(int16_t x, int16_t y)
    {
        held.LRclickx = x;
        held.LRclicky = y;
    }
    // A click in the stack's window at the mouse position now.
    void clickAtMouse(LRStack *stack)
    {
        held.LRclickstack = stack;
        setClickPoint(held.LRmousex, held.LRmousey);
    }
    void setClickStack(LRStack *stack) { held.LRclickstack = stack; }
    // The stack going: the last click is in no stack.
    void forgetClickStack(const LRStack *stack)
    {
        if (held.LRclickstack == stack)
            held.LRclickstack = nullptr;
    }

    void setMoveSpeed(uint16_t speed) { held.LRmovespeed = speed; }
    void setSyncRate(uint16_t rate) { held.LRsyncrate = rate; }
};

extern LRDisplayState &LRdisplaystate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRdisplaystate
LR_DISPLAY_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE
