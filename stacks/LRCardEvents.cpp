// The card's events and keyboard focus: mouse and key events routed to the
// control under the mouse or with the focus, and the focus moves.
#include <vector>

#include "controls/LRButton.h"
#include "controls/LRControl.h"
#include "controls/LRGraphic.h"
#include "controls/LRScrollbar.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRSelection.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardRefWalk.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStackRings.h"
#include "stacks/LRStack.h"
#include "stacks/LRTooltip.h"

// Numbers of 4 and above give "0"; the callers here pass only 2 and 3 and write "1" out
// themselves.
static const char *buttonText(uint16_t button)
{
    static const char *const texts[] = {"0", "1", "2", "3"};
    return texts[button < 4 ? button : 0];
}

// A card without a stack behaves as under the browse tool.
int LRCard::tool()
{
    LRStack *stack = getStack();
    return stack != nullptr ? stack->getTool(this) : T_BROWSE;
}

// True means that a control took the move or that a press on the bare card is still going on;
// false means that the mouse is over the card itself.
bool LRCard::mouseMove(int16_t x, int16_t y)
{
    if (state & CS_MENU_OPEN)
        return LRObject::mouseMove(x, y);
    lastMouseX = x;
    lastMouseY = y;
    if (LRtooltip != nullptr && !mousePressed)
        LRtooltip->setTarget(x, y, this);
    // While a button is held the mouse counts as inside even beyond the card's rectangle, so that
    // mouseUp does not discard a release out there.
    setState(CS_MOUSE_INSIDE, mousePressed || pointInRect(rect, x, y));
    if (refs == nullptr) {
        mouseFocused = nullptr;
        moveOverCard(x, y);
        return false;
    }
    if (mousePressed) {
        if (mouseFocused == nullptr) {
            if (state & CS_MARQUEE) {
                // The old marquee is kept beside the new one: marqueeSelect compares the two to
                // find controls that entered or left, and the redraw must cover both areas.
                LRRect old = marquee, dirty;
                rectFromCorners(marquee, marqueeX, marqueeY, x, y);
                rectUnion(dirty, old, marquee);
                for (LRControlRef *ref : cardRefList(refs))
                    if (LRControl *control = ref->getControl())
                        marqueeSelect(control, old, marquee, dirty);
                redraw(dirty, true);
            }
            messageWithTwoNumbers("mouseMove", x, y);
            return true;
        }
        LRControl *control = mouseFocused->getControl();
        if (control != nullptr && control->mouseMove(x, y))
            return true;
        if (control != nullptr)
            control->mouseMove(x, y);
        // The pressed control has refused the move, so the press ends and the scan below looks for
        // the control under the mouse afresh.
        mousePressed = 0;
    }
    // The hit scan from the top layer down.
    bool rescanned = false;
    // At most two passes are made. If B holds the mouse beneath A and the mouse leaves both, A
    // refuses, B refuses and is told of its loss, and the second pass takes a fresh list. When
    // that finds no taker either, the move goes to the card.
    while (true) {
        bool restart = false;
        std::vector<LRControlRef *> list = cardRefList(refs);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            LRControl *control = (*it)->getControl();
            if (control == nullptr)
                continue;
            if (control->mouseMove(x, y)) {
                if (mouseFocused != *it) {
                    // The old control hears that it lost the mouse before the new one is recorded
                    // and entered, so leave comes before enter.
                    if (mouseFocused != nullptr)
                        if (LRControl *old = mouseFocused->getControl())
                            old->loseMouse();
                    mouseFocused = *it;
                    if (control->getType() != CT_GROUP)
                        control->mouseEnter();
                }
                return true;
            }
            if (*it == mouseFocused && !rescanned) {
                mouseFocused = nullptr;
                if (control->getType() != CT_GROUP)
                    control->loseMouse();
                restart = true;
                break;
            }
        }
        if (!restart)
            break;
        rescanned = true;
    }
    if (LRtooltip != nullptr)
        LRtooltip->setTip(nullptr);
    moveOverCard(x, y);
    return false;
}

// The mouse over the card itself. While a drag goes on, a drop on the
// card is refused until the card's own "mouseMove" accepts it
// (acceptDrop), so each move over the card asks again.
void LRCard::moveOverCard(int16_t x, int16_t y)
{
    if (LRdisplay != nullptr && LRdisplay->dragPending)
        LRdisplay->dropAccepted = false;
    messageWithTwoNumbers("mouseMove", x, y);
}

// A null control, or one without a reference on this card, takes the mouse focus away instead of
// setting it.
void LRCard::setMouseFocus(LRControl *control)
{
    LRControlRef *r = control != nullptr ? findRef(control) : nullptr;
    if (r == nullptr) {
        loseMouse();
        return;
    }
    if (mouseFocused != nullptr && mouseFocused != r)
        loseMouse();
    mouseFocused = r;
    // The control is given the last known position at once, since no real mouse move need follow.
    control->mouseMove(lastMouseX, lastMouseY);
}

void LRCard::loseMouse()
{
    if (LRtooltip != nullptr)
        LRtooltip->setTip(nullptr);
    state &= ~CS_MOUSE_INSIDE;
    // The focus is cleared before the control is told, so code run by its loseMouse no longer
    // finds it focused. While a button is held the focus is kept, so that a drag can go on.
    if (mouseFocused != nullptr && !mousePressed) {
        LRControlRef *r = mouseFocused;
        mouseFocused = nullptr;
        if (LRControl *control = r->getControl())
            control->loseMouse();
        return;
    }
    message("mouseLeave");
}

// A creation tool pressed on the card: a copy of the template of the tool's
// class goes on top of the card, under the mouse, and grows with it.
bool LRCard::startNewControl(int withTool)
{
    LRStack *stack = getStack();
    if (stack == nullptr)
        return false;
    // Every tool not listed makes a button; mouseDown calls this only for the six creation tools.
    LRChunkType type = withTool == T_FIELD      ? CT_FIELD
               : withTool == T_GRAPHIC  ? CT_GRAPHIC
               : withTool == T_IMAGE    ? CT_IMAGE
               : withTool == T_SCROLLBAR ? CT_SCROLLBAR
               : withTool == T_PLAYER   ? CT_PLAYER
                                        : CT_BUTTON;
    LRControl *made = newControlOfKind(type);
    made->setId(stack->newId());
    made->setOwner(stack);
    stack->appendControl(made);
    // With the new control as mouse focus and mousePressed already set by mouseDown, the moves
    // that follow go straight to it and size it.
    mouseFocused = addControl(made, false);
    made->startCreateDrag(lastMouseX, lastMouseY);
    return true;
}

// The image is as large as the card and gets the mouse focus, but not the press: the caller has to
// pass that on.
LRControl *LRCard::addNewImage()
{
    LRStack *stack = getStack();
    if (stack == nullptr)
        return nullptr;
    LRControl *image = newControlOfKind(CT_IMAGE);
    image->setRect(LRRect{0, 0, rect.width, rect.height});
    image->setId(stack->newId());
    image->setOwner(stack);
    stack->appendControl(image);
    mouseFocused = addControl(image, false);
    return image;
}

void LRCard::marqueeSelect(LRControl *control, const LRRect &oldMarquee, const LRRect &newMarquee,
                           LRRect &dirty)
{
    bool group = control->getType() == CT_GROUP;
    // A control that cannot be selected is skipped, except a group while grouped controls are
    // selectable, because its children may still qualify.
    if ((control->getExtraFlags() & EF_CANT_SELECT) && !(LRselectgroupedcontrols && group))
        return;
    // The children stand in for a visible group here, each tested on its own; a group without
    // children falls through and is tested itself.
    if (LRselectgroupedcontrols && group && control->getFlag(F_VISIBLE)) {
        if (LRControl *children = static_cast<LRGroup *>(control)->getControls()) {
            forEachInRing(children, [&](LRControl *child) {
                marqueeSelect(child, oldMarquee, newMarquee, dirty);
            });
            return;
        }
    }
    // Take a plain control at x 50, 20 wide, and a marquee growing from x 0 that covers its
    // height. At a width of 60 the intersecting mode has it, while the other mode waits until the
    // marquee holds the control entirely.
    auto inside = [&](const LRRect &area) {
        if (LRselectionmode == 0) // intersecting
            return area.width != 0 && area.height != 0 && control->intersectsRect(area);
        return rectInsideRect(control->getRect(), area);
    };
    // Only a change between the two marquees touches the selection, so a control selected earlier
    // and never reached by the marquee stays selected.
    bool was = inside(oldMarquee), now = inside(newMarquee);
    if (was == now || LRselection == nullptr)
        return;
    if (now)
        LRselection->add(control);
    else
        LRselection->remove(control);
    // The control's whole rectangle joins the area to redraw, as it can reach beyond the marquee.
    rectUnion(dirty, dirty, control->getRect());
}

// The button state of the event is not kept without an interface, so a
// release always arrives as its own mouseUp.
bool LRCard::mouseDown(uint16_t button)
{
    if (state & CS_MENU_OPEN)
        return LRObject::mouseDown(button);
    LRfieldstate.setClickField(nullptr);
    if (LRtooltip != nullptr)
        LRtooltip->close();
    // This is set before any handler runs, so a loseMouse called during the press does not take
    // the focus from the pressed control.
    mousePressed = 1;
    if (mouseFocused != nullptr) {
        LRControl *control = mouseFocused->getControl();
        if ((control == nullptr || !control->mouseDown(button)) && tool() == T_BROWSE)
            messageWithText("mouseDown", LRStringRef("1"));
        return true;
    }
    if (button == 1) {
        switch (tool()) {
        case T_BROWSE:
            // The control with the keyboard focus gives it up before the card's own mouseDown is
            // sent.
            focusOut();
            messageWithText("mouseDown", LRStringRef("1"));
            return true;
        case T_HELP:
            return true;
        case T_DROPPER:
            if (LRdisplay != nullptr)
                if (LRStack *stack = getStack())
                    LRdisplay->pickColor(stack->getWindow(), lastMouseX, lastMouseY, nullptr);
            message("colorChanged");
            return true;
        case T_POINTER:
            // With this modifier bit set the old selection is kept and the marquee adds to it.
            if (!(LRmodifiers & 0x1) && LRselection != nullptr)
                LRselection->clear(true);
            state |= CS_MARQUEE;
            marqueeX = lastMouseX;
            marqueeY = lastMouseY;
            // The marquee starts at one pixel each way because marqueeSelect treats an area
            // without width or height as touching nothing.
            marquee = LRRect{lastMouseX, lastMouseY, 1, 1};
            if (LRStack *stack = getStack())
                stack->createBuffer();
            return true;
        case T_BUTTON:
        case T_FIELD:
        case T_GRAPHIC:
        case T_IMAGE:
        case T_SCROLLBAR:
        case T_PLAYER:
            return startNewControl(tool());
        case T_UNDEFINED:
        case T_ERASER:
        case T_LASSO:
        case T_BROWSER:
        case T_SELECT:
            return false;
        default: {
            // A paint tool on a card without images paints into a new one.
            bool hasImage = false;
            for (LRControlRef *ref : cardRefList(refs))
                if (LRControl *control = ref->getControl())
                    hasImage = hasImage || control->getType() == CT_IMAGE;
            // With an image already on the card no second one is made, and the press is left
            // unhandled.
            if (tool() > T_LAST_TOOL || hasImage)
                return false;
            LRControl *image = addNewImage();
            if (image == nullptr)
                return false;
            // The new image has seen neither the mouse nor the press, so it gets the position
            // first and then the button, as if it had been there already.
            image->mouseMove(lastMouseX, lastMouseY);
            image->mouseDown(button);
            return true;
        }
        }
    }
    if (button == 2 || button == 3) {
        messageWithText("mouseDown", LRStringRef(buttonText(button)));
        return false;
    }
    return true;
}

bool LRCard::mouseUp(uint16_t button)
{
    if (state & CS_MENU_OPEN)
        return LRObject::mouseUp(button);
    if (mouseFocused != nullptr) {
        // The press ends before the control is told, so a loseMouse called from its handler can
        // clear the focus.
        mousePressed = 0;
        LRControl *control = mouseFocused->getControl();
        return control != nullptr && control->mouseUp(button);
    }
    // A release with the mouse outside the card and no marquee under way sends no message.
    if (!(state & (CS_MOUSE_INSIDE | CS_MARQUEE))) {
        mousePressed = 0;
        return false;
    }
    if (button == 1) {
        if (state & CS_MARQUEE) {
            // The flag goes first, so that the redraw of the marquee's last area happens with the
            // marquee over.
            state &= ~CS_MARQUEE;
            redraw(marquee, true);
        }
        // The help tool's message comes with help support.
        if (tool() == T_BROWSE)
            messageWithText("mouseUp", LRStringRef("1"));
    } else if (button == 2 || button == 3) {
        messageWithText("mouseUp", LRStringRef(buttonText(button)));
    }
    mousePressed = 0;
    return true;
}

// The answer is false on every path, whether or not a control took the double press.
bool LRCard::doubleDown(uint16_t button)
{
    if (mouseFocused != nullptr) {
        mousePressed = 1;
        LRControl *control = mouseFocused->getControl();
        if ((control == nullptr || !control->doubleDown(button)) && tool() == T_BROWSE)
            messageWithText("mouseDoubleDown", LRStringRef("1"));
        return false;
    }
    if (button == 1) {
        int t = tool();
        if (t == T_BROWSE || t == T_POINTER)
            messageWithText("mouseDoubleDown", LRStringRef("1"));
    } else if (button == 2 || button == 3) {
        messageWithText("mouseDoubleDown", LRStringRef(buttonText(button)));
    }
    return false;
}

bool LRCard::doubleUp(uint16_t button)
{
    // As in mouseUp, the press is over before the control hears of the release.
    if (mouseFocused != nullptr) {
        mousePressed = 0;
        LRControl *control = mouseFocused->getControl();
        return control != nullptr && control->doubleUp(button);
    }
    if (button == 1) {
        // The pointer tool's selection comes with editable windows.
        if (tool() == T_BROWSE)
            messageWithText("mouseDoubleUp", LRStringRef("1"));
    } else if (button == 2 || button == 3) {
        messageWithText("mouseDoubleUp", LRStringRef(buttonText(button)));
    }
    return false;
}

bool LRCard::keyDown(LRStringRef text, uint32_t keyCode)
{
    if (LRtooltip != nullptr)
        LRtooltip->close();
    // Only under the browse tool do keys reach the focused control; under other tools, or without
    // a focused control, they go to the card as an object.
    if (focused != nullptr && tool() == T_BROWSE)
        if (LRControl *control = focused->getControl())
            return control->keyDown(text, keyCode);
    return LRObject::keyDown(text, keyCode);
}

bool LRCard::keyUp(LRStringRef text, uint32_t keyCode)
{
    if (focused != nullptr && tool() == T_BROWSE)
        if (LRControl *control = focused->getControl())
            return control->keyUp(text, keyCode);
    return LRObject::keyUp(text, keyCode);
}

void LRCard::timer(LRStringRef msg, LRParameter *params)
{
    // The idle message is known by its pointer, not its text, so it has to be queued with
    // LRidlemessage itself, as is done below.
    if (msg.ptr != LRidlemessage) {
        LRObject::timer(msg, params);
        return;
    }
    // A closed card returns without queueing another idle, which ends the chain.
    if (openCount == 0)
        return;
    // "mouseStillDown" needs the button state of the event, which is not
    // kept without an interface.
    if ((scriptInfo & SI_IDLE) && tool() == T_BROWSE) {
        // Each idle queues the next one only after its message has run without error, so a failing
        // handler is reported once and not again at every tick.
        if (message(msg, nullptr, true, true) == ES_ERROR) {
            reportError();
            return;
        }
        LRpendingmessages.addTimer(this, LRidlemessage, int32_t(LRidlerate));
    }
}

bool LRCard::isUnobscured(LRObject *control, const LRRect &area)
{
    // An area that reaches into the border counts as obscured: with a border of 2 on a card 100
    // wide, it must lie between 2 and 98 across.
    if (getFlag(F_SHOW_BORDER)) {
        LRRect inner;
        rectInset(inner, rect, borderWidth);
        if (!rectInsideRect(area, inner))
            return false;
    }
    LRCardRefWalk walk(this);
    bool above = false;
    for (LRControlRef *r : cardRefList(refs)) {
        LRControl *c = r->getControl();
        // References run from the bottom layer to the top, so only those after the control can
        // cover it. A control with no reference of its own on the card never sets above, and the
        // answer is then true.
        if (c == control) {
            above = true;
            continue;
        }
        if (!above || c == nullptr || !c->isShown())
            continue;
        LRRect overlap;
        // Bounding rectangles are compared, so a shown control whose drawn shape misses the area
        // still counts as covering it.
        rectIntersect(overlap, area, c->getRect());
        if (overlap.width != 0 && overlap.height != 0)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Keyboard focus

void LRCard::replaceFocusRef(LRControlRef *oldRef, LRControlRef *newRef)
{
    // All three focus pointers have to follow, or one would keep pointing at a reference the card
    // no longer uses.
    if (focused == oldRef)
        focused = newRef;
    if (oldFocused == oldRef)
        oldFocused = newRef;
    if (mouseFocused == oldRef) {
        mouseFocused = newRef;
        // With no reference left to take the press, a mousePressed still set would make mouseMove
        // treat later moves as a drag.
        if (newRef == nullptr)
            mousePressed = 0;
    }
}

void LRCard::forgetDefaultButton(LRButton *button)
{
    // Another button that is the active default stays so.
    if (activeDefault == button)
        activeDefault = nullptr;
}

LRControlRef *LRCard::askForFocus(LRControlRef *start, bool forward, bool restart)
{
    // The start must not be null. It is asked first, so a control that already has the focus may
    // move it among its own parts, and the ring is gone round once at most.
    LRControlRef *r = start;
    do {
        LRControl *control = r->getControl();
        if (control != nullptr && (forward ? control->focusNext(restart) : control->focusPrevious(restart)))
            return r;
        r = forward ? r->next() : r->previous();
    } while (r != start);
    return nullptr;
}

void LRCard::focusOutRef(LRControlRef *r)
{
    if (LRControl *control = r->getControl())
        control->focusOut();
}

bool LRCard::moveFocus(bool forward, bool restart)
{
    if (openCount == 0)
        return false;
    if (refs == nullptr) {
        focused = oldFocused = nullptr;
        return false;
    }
    activeDefault = nullptr;
    // Without a focus to go on from, moving forward starts at the first reference and moving
    // backward at the last, which in the ring is the one before the first: with A, B and C,
    // backward starts at C.
    LRControlRef *start = (focused != nullptr && !restart) ? focused : (forward ? refs : refs->previous());
    LRControlRef *found = askForFocus(start, forward, restart);
    if (found == nullptr) {
        LRControl *current = focused != nullptr ? focused->getControl() : nullptr;
        // Nobody on the ring accepted, so the focused control is asked once more, this time to
        // start over from its own beginning or end. Only if it refuses that too does a forward
        // move send the card "focusIn".
        bool kept = current != nullptr &&
                    (forward ? current->focusNext(true) : current->focusPrevious(true));
        if (!kept && forward)
            message("focusIn");
    } else if (found != focused) {
        if (focused != nullptr) {
            LRControlRef *previous = focused;
            oldFocused = previous;
            focused = nullptr;
            // The active field's selection is removed here once fields
            // have selections.
            focusOutRef(previous);
            // The control's focusOut can run code that removes it. replaceFocusRef then clears
            // oldFocused, and the move stops here because found may be gone as well.
            if (oldFocused == nullptr)
                return false;
        }
        // If the code run by focusOut has already put the focus somewhere, that choice stands and
        // found is dropped.
        if (focused == nullptr)
            focused = found;
        if (LRControl *control = focused->getControl())
            control->focusIn();
    }
    // The default button shows its ring here once buttons draw.
    return true;
}

bool LRCard::focusNext(bool restart)
{
    return moveFocus(true, restart);
}

bool LRCard::focusPrevious(bool restart)
{
    return moveFocus(false, restart);
}

void LRCard::focusIn()
{
    // The control that focusOut remembered gets the focus back; with none remembered and none
    // focused, the first control willing to take it does.
    if (oldFocused != nullptr && focused == nullptr) {
        focused = oldFocused;
        if (LRControl *control = focused->getControl())
            control->focusIn();
        return;
    }
    if (focused == nullptr)
        focusNext(true);
}

void LRCard::focusOut()
{
    if (focused != nullptr) {
        LRControlRef *r = focused;
        // The reference is remembered and focused cleared before the control is told, so its
        // handler sees a card without focus and may set a new one.
        oldFocused = r;
        focused = nullptr;
        focusOutRef(r);
        return;
    }
    message("focusOut");
    // The focus was on the card itself, so the next focusIn has no control to return to and begins
    // with the first one willing.
    oldFocused = nullptr;
}

bool LRCard::setKeyboardFocus(LRControl *wanted)
{
    if (refs == nullptr)
        return false;
    // Unlike focusOut, this does not remember the old control in oldFocused. It has lost the focus
    // even if no control claims it below.
    if (focused != nullptr && focused->getControl() != wanted) {
        LRControlRef *r = focused;
        focused = nullptr;
        focusOutRef(r);
    }
    // Either the wanted control's reference had the focus already, or the focusOut above led to a
    // new focus, which is left in place.
    if (focused != nullptr)
        return true;
    activeDefault = nullptr;
    for (LRControlRef *r : cardRefList(refs)) {
        LRControl *control = r->getControl();
        // Each control on the card is asked about the wanted one, which lets a group claim the
        // focus for a control it holds; focused then names the group's reference.
        if (control != nullptr && control->claimFocus(wanted)) {
            focused = r;
            control->focusIn();
            return true;
        }
    }
    return false;
}

// Groups do not hand out their focused and mouse children yet, so these
// answer the card-level control.
LRControl *LRCard::getKeyboardFocusedControl()
{
    return focused != nullptr ? focused->getControl() : nullptr;
}

LRControl *LRCard::getMouseFocusedControl()
{
    // The answer is null both without a mouse focus and when the focused reference has no control.
    return mouseFocused != nullptr ? mouseFocused->getControl() : nullptr;
}
