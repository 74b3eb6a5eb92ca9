// The engine as the window code sees it. The display layer hands every
// event of its windows to the engine through this interface, each for the
// stack the window shows; the stack is an opaque handle here (the window
// code never looks into it), so the display layer needs neither the stacks
// nor the dispatcher. The dispatcher implements it and installs itself as
// LRwindowevents while it lives.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRRect.h"
#include "core/LRTypes.h"
#include "display/LRDisplayState.h"

class LRStack;
struct LRDrawable;

// Where the field taking input in a window puts an input method's text.
enum LRInputCaret {
    IC_NO_FIELD, // no field of the window takes input
    IC_PLACED,   // the rectangle is set
    IC_NO_CARET, // the field shows no caret yet
};

class LRWindowEvents {
public:
    // The stack shown in the window (a main stack or substack, or a stack
    // open as a menu), or null; and the window record a stack shows in.
    virtual LRStack *findStackByWindow(const LRDrawable *window) = 0;
    virtual LRDrawable *windowOfStack(LRStack *stack) = 0;
    // The window a sheet hangs from: the default stack's, else the top
    // stack's, or null.
    virtual LRDrawable *windowForSheet() = 0;

    // The events of a stack's window; a null stack (a window of no stack)
    // does nothing. Mouse points are in the window's coordinates.
    virtual void windowMouseMove(LRStack *stack, int16_t x, int16_t y) = 0;
    virtual void windowMouseDown(LRStack *stack, uint16_t button) = 0;
    virtual void windowMouseUp(LRStack *stack, uint16_t button) = 0;
    virtual void windowDoubleDown(LRStack *stack, uint16_t button) = 0;
    virtual void windowDoubleUp(LRStack *stack, uint16_t button) = 0;
    virtual void windowMouseEnter(LRStack *stack) = 0;
    virtual void windowMouseLeave(LRStack *stack) = 0;
    // The pointer came over the stack's window: the stack's cursor shows.
    virtual void windowShowCursor(LRStack *stack) = 0;
    virtual bool windowKeyDown(LRStack *stack, LRStringRef text, uint32_t keyCode) = 0;
    virtual void windowKeyUp(LRStack *stack, LRStringRef text, uint32_t keyCode) = 0;
    virtual void windowCloseRequest(LRStack *stack) = 0;
    virtual void windowFocusIn(LRStack *stack) = 0;
    virtual void windowFocusOut(LRStack *stack) = 0;
    virtual void windowConfigured(LRStack *stack, const LRRect &reported) = 0;
    virtual void windowIconified(LRStack *stack, bool iconified) = 0;
    virtual void windowRedraw(LRStack *stack, const LRRect &area) = 0;
    // Whether the stack takes typing as text: no menu is tracked and the
    // stack shows the browse tool.
    virtual bool windowBrowsing(LRStack *stack) = 0;
    // Text from an input method or a key beyond the key table, as UTF-8;
    // a composition not yet committed shows with its caret. Whether the
    // stack's field took it.
    virtual bool windowTextInput(LRStack *stack, const std::string &utf8, bool commit, uint32_t caret) = 0;

    // The rectangle of the character at an offset into the composition of
    // the field taking input in the window (-1: the caret), else of the
    // field's caret.
    virtual LRInputCaret windowInputCaret(const LRDrawable *window, int32_t offset, LRRect &caret) = 0;
    // Each turn of the wait, before it looks for events: a recording in
    // progress takes its frame.
    virtual void windowsIdle() = 0;
    // Each turn of the wait: the messages due by now are sent (with
    // dispatch unset only the engine's own timers), nextDue lowered to the
    // next one due; true when one was sent.
    virtual bool sendDueMessages(double &now, double &nextDue, bool dispatch) = 0;
    // The cursor made from the image of an open stack with that id, or
    // null (a platform cursor handle, which the caller frees).
    virtual void *imageCursor(uint16_t id) = 0;
    // The stack's window's minimum and maximum width and height.
    virtual void windowSizeLimits(LRStack *stack, uint16_t limits[4]) = 0;
    // The engine went to the background or came back: the palettes hide
    // or show, the current card hears "suspend" or "resume", and on the way
    // back the stack windows come up.
    virtual void applicationSuspended(bool suspended) = 0;
    // A press or release on the backdrop: the current card hears
    // "mouseDownInBackdrop" or "mouseUpInBackdrop" with the button.
    virtual void backdropClick(bool down, uint16_t button) = 0;
    // Every open stack window draws what changed since it last drew.
    virtual void redrawWindows() = 0;
    // The palettes go back above the other windows.
    virtual void raisePalettes() = 0;
    // Whether Command-period may stop the running script: allowInterrupts
    // is set and the default stack is not cantAbort.
    virtual bool scriptMayAbort() = 0;

protected:
    ~LRWindowEvents() = default;
};

// The engine's side of the windows, or null while there is none.
extern LRWindowEvents *LRwindowevents;

// The mouse position of the last event and the stack of the last click
// are the display's state (display/LRDisplayState.h).
