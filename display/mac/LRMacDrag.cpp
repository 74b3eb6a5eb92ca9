// Drags through the window system: another program's drag over the
// engine's windows (the tracking and receive handlers, answered at once),
// and the engine's own drag carried out of its window, to other programs or
// back to the engine's windows. While another program's drag is over a
// window, scripts read its data through dragData.
#include "display/mac/LRMacDisplay.h"

#include "core/LRAllocationGuard.h"
#include "core/LRGlobals.h"
#include "display/LRDragTarget.h"
#include "display/LRHeldTransfer.h"
#include "display/LRWindowEvents.h"
#include "platform/Drag.h"
#include "platform/Screens.h"
#include "system/LRPlatform.h"
#include "system/LRSystem.h"

namespace {

using platform::DragMessage;
using platform::DropAction;

// The cast gives null both when there is no display and when LRdisplay is another kind, such as
// the plain one, so callers test the result before using it.
LRMacDisplay *screenDisplay()
{
    return dynamic_cast<LRMacDisplay *>(LRdisplay);
}

DropAction actionOf(LRDropResult result)
{
    switch (result) {
    case DR_MOVED: return DropAction::Move;
    case DR_COPIED: return DropAction::Copy;
    default: return DropAction::None;
    }
}

// Turns one window-system message into a call of the tracking or receive handler and its result
// into a drop action. Enter and Leave answer None whatever the handler returns; Within and Drop
// can answer Move or Copy.
DropAction answerDragNow(DragMessage message, platform::Window *window, int x, int y, uint8_t modifiers)
{
    LRMacDisplay *display = screenDisplay();
    if (display == nullptr)
        return DropAction::None;
    LRDrawable *record = display->windowRecordOf(window);
    // The modifiers are stored before the handlers run, so scripts called from them read the keys
    // held during this drag. Those of a Leave are ignored.
    if (message != DragMessage::Leave)
        LRinputstate.setModifiers(modifiers);
    switch (message) {
    case DragMessage::Drop: {
        LRDropResult result = DR_NONE;
        if (display->dragReceiveHandler(record, x, y, result) != PA_OK)
            return DropAction::None;
        return actionOf(result);
    }
    case DragMessage::Enter: display->dragTrackingHandler(DTM_ENTER, record, x, y); return DropAction::None;
    case DragMessage::Leave: display->dragTrackingHandler(DTM_LEAVE, record, x, y); return DropAction::None;
    case DragMessage::Within:
        if (display->dragTrackingHandler(DTM_WITHIN, record, x, y) != PA_OK)
            return DropAction::None;
        // An accepted position answers Copy when the drag target says it copies, and Move
        // otherwise, also when there is no drag target.
        return LRdragtarget != nullptr && LRdragtarget->dragCopies() ? DropAction::Copy : DropAction::Move;
    }
    return DropAction::None;
}

// The handlers below answer the window system from inside its own event
// handling: what cannot get its memory ends before it returns there.
DropAction answerDrag(DragMessage message, platform::Window *window, int x, int y, uint8_t modifiers)
{
    // Preset to None, so a handler that ends early for want of memory refuses the drag.
    DropAction answer = DropAction::None;
    runGuarded([&] { answer = answerDragNow(message, window, x, y, modifiers); });
    return answer;
}

bool answerInputCaret(platform::Window *window, platform::Rect &caret)
{
    LRMacDisplay *display = screenDisplay();
    LRRect r;
    bool placed = false;
    runGuarded([&] {
        // Offset -1 asks for the caret itself, not for a position in the composition.
        placed = display != nullptr && display->textServiceOffsetToPoint(display->windowRecordOf(window), -1, r) == PA_OK;
    });
    if (!placed)
        return false;
    // The rectangle is at least one pixel wide: a caret at x 40 with width 0 gives left 40 and
    // right 41.
    caret = platform::Rect{r.x, r.y, r.x + std::max<int>(r.width, 1), r.y + r.height};
    return true;
}

void serviceDrag()
{
    if (LRMacDisplay *display = screenDisplay())
        runGuarded([display] { display->serviceDuringDrag(); });
}

// Makes another program's drag current for a handler, and the engine's
// own drag current again afterwards.
class ForeignDragScope {
public:
    // Whose drag it is gets asked once and kept, so the destructor undoes exactly what the
    // constructor did. For the engine's own drag both do nothing.
    explicit ForeignDragScope(LRMacDisplay &display) : display(display), foreign(!platform::dragIsOwn())
    {
        if (foreign)
            display.setDragRef(true);
    }
    ~ForeignDragScope()
    {
        if (foreign)
            display.setDragRef(false);
    }
    // A copy would run the destructor a second time and end the foreign drag while a handler still
    // needs it.
    ForeignDragScope(const ForeignDragScope &) = delete;
    ForeignDragScope &operator=(const ForeignDragScope &) = delete;

private:
    LRMacDisplay &display;
    bool foreign;
};

} // namespace

void installDragHandlers()
{
    platform::setDragHandler(answerDrag);
    platform::setInputCaretHandler(answerInputCaret);
}

void removeDragHandlers()
{
    platform::setDragHandler(nullptr);
    platform::setInputCaretHandler(nullptr);
}

// Both flags follow the argument, but only a starting foreign drag ends the engine's own one and
// tells the drag target. Passing false does not bring the own drag back.
void LRMacDisplay::setDragRef(bool foreign)
{
    foreignDrag = foreign;
    dragPending = foreign;
    if (foreign) {
        endOwnDrag();
        if (LRdragtarget != nullptr)
            LRdragtarget->foreignDragOver();
    }
}

int16_t LRMacDisplay::dragTrackingHandler(int message, LRDrawable *window, int x, int y)
{
    LRStack *stack = stackOf(window);
    if (stack == nullptr)
        return PA_DRAG_NOT_ACCEPTED;
    switch (message) {
    case DTM_ENTER:
        // The control under the pointer (even in this stack) hears
        // "mouseLeave", so that the drag enters it afresh.
        LRwindowevents->windowMouseLeave(LRmousestack);
        LRmainloop.setMouseStack(stack);
        eventWindow = window;
        return PA_OK;
    case DTM_LEAVE:
        // The control under the drag hears "dragLeave".
        if (LRmousestack == stack) {
            // The scope covers the leave message, so its handlers can still read the foreign
            // drag's data.
            ForeignDragScope scope(*this);
            LRwindowevents->windowMouseLeave(stack);
        }
        LRmainloop.setMouseStack(nullptr);
        eventWindow = nullptr;
        return PA_OK;
    case DTM_WITHIN: {
        ForeignDragScope scope(*this);
        int16_t lx, ly;
        globalToWindow(window, x, y, lx, ly);
        LRwindowevents->windowMouseMove(stack, lx, ly);
        eventWindow = window;
        // Read after the move, so the answer reflects what handling the move left behind: the drop
        // must be accepted and the mouse still be in this stack.
        return dropAccepted && LRmousestack == stack ? PA_OK : PA_DRAG_NOT_ACCEPTED;
    }
    default: return PA_OK;
    }
}

// Completes a drop only if earlier tracking left dropAccepted set. The result is DR_NONE on every
// refusal.
int16_t LRMacDisplay::dragReceiveHandler(LRDrawable *window, int x, int y, LRDropResult &result)
{
    result = DR_NONE;
    LRStack *stack = stackOf(window);
    if (!dropAccepted || stack == nullptr)
        return PA_DRAG_NOT_ACCEPTED;
    ForeignDragScope scope(*this);
    int16_t lx, ly;
    globalToWindow(window, x, y, lx, ly);
    // Moves the mouse to the drop point first, since the drop can lie elsewhere than the last
    // tracked position.
    LRwindowevents->windowMouseMove(stack, lx, ly);
    result = finishDrag(stack);
    // Tells carryDragOut that the drop was finished here. Foreign drops set it too, which does no
    // harm because carryDragOut clears it before each drag.
    ownDropDone = true;
    return PA_OK;
}

// Does nothing unless the engine's own drag is on, no window-system drag runs already and there is
// held data to offer.
void LRMacDisplay::carryDragOut(int x, int y)
{
    LRHeldTransfer *held = heldTransfer(2);
    if (!ownDrag || platform::dragRunning() || held == nullptr)
        return;
    platform::Window *from = platformWindowOf(eventWindow);
    if (from == nullptr)
        return;
    platform::Rect g = from->geometry();
    // Right and bottom edges count as outside: with left 100 and right 500, x 499 stays with the
    // engine and x 500 goes on.
    if (x >= g.left && x < g.right && y >= g.top && y < g.bottom)
        return;
    platform::ClipSet formats = offeredFormats(*held);
    if (formats.empty())
        return;
    // Must be cleared before runDrag, because a drop on an engine window arrives through
    // dragReceiveHandler while runDrag is still running.
    ownDropDone = false;
    platform::DropAction done = DropAction::None;
    // The window system's drag shows the picture from here on.
    platform::hideDragPicture();
    if (!platform::runDrag(formats, serviceDrag, done)) {
        // The drag could not start: ownDrag was not cleared here, so the engine goes on carrying
        // it and its picture returns.
        showOwnDragPicture();
        return;
    }
    // The window system's drag took the release.
    endOwnDrag();
    // No mouse-up will reach the engine for this press, so the pending press and the button state
    // are cleared by hand.
    mouseDownPending = false;
    LRinputstate.releaseMouseButtons();
    // dragReceiveHandler has already called finishDrag; going on would finish the same drag twice.
    if (ownDropDone)
        return;
    if (done == DropAction::None) {
        // Tracking over an engine window may have left this set, though the drag ended without a
        // drop.
        dropAccepted = false;
        finishDrag(nullptr);
    } else {
        finishDragElsewhere(done == DropAction::Move);
    }
}

void LRMacDisplay::showOwnDragPicture()
{
    LRHeldTransfer *held = heldTransfer(2);
    if (!ownDrag || held == nullptr)
        return;
    int x, y;
    platform::pointerPosition(x, y);
    platform::showDragPicture(platformWindowOf(eventWindow), offeredFormats(*held), x, y);
}

void LRMacDisplay::endOwnDrag()
{
    ownDrag = false;
    platform::hideDragPicture();
}

// Called back through serviceDrag while runDrag holds control, so that due messages, signals,
// redraws and sockets do not wait for the drop. Redrawing is skipped while the screen is locked.
void LRMacDisplay::serviceDuringDrag()
{
    double now = updateCurrentTime();
    double nextDue = now;
    dispatchDueMessages(now, nextDue, true);
    deliverSignals();
    serviceSignalRequests();
    if (LRlockscreen == 0 && LRstacks != nullptr && LRwindowevents != nullptr)
        LRwindowevents->redrawWindows();
    if (LRnsockets > 0)
        waitForActivity(0);
}

int16_t LRMacDisplay::textServiceOffsetToPoint(LRDrawable *window, int32_t offset, LRRect &caret)
{
    // Without window events the case counts as no field, which the default branch answers with
    // PA_OFFSET_OUTSIDE_VIEW.
    switch (LRwindowevents != nullptr ? LRwindowevents->windowInputCaret(window, offset, caret) : IC_NO_FIELD) {
    case IC_PLACED: return PA_OK;
    case IC_NO_CARET: return PA_OFFSET_INVALID;
    default: return PA_OFFSET_OUTSIDE_VIEW;
    }
}
